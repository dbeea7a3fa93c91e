#include "game/city/City.hpp"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/Renderer.hpp"
#include "game/city/CityTile.hpp"

namespace game {

std::vector<CityTile*> City::Tiles() const { return GetComponentsInChildren<CityTile>(); }

void City::Submit(engine::Renderer& renderer) const {
  renderer.Environment() = _environment;
  for (CityTile* tile : Tiles()) tile->Submit(renderer);
}

void City::Start() {
  // The scene draws in the city's light.
  engine::RenderWorld::Of(*GetGameObject()->GetScene()).Environment() = _environment;
}

engine::RenderEnvironment City::Afternoon() {
  engine::RenderEnvironment e;
  e.SunDirection = glm::normalize(glm::vec3(0.45f, -0.78f, 0.42f));
  e.SunColor = engine::Color(1.0f, 0.95f, 0.86f);
  e.SunIntensity = 1.05f;
  e.AmbientSky = engine::Color(0.56f, 0.62f, 0.72f);
  e.AmbientGround = engine::Color(0.40f, 0.38f, 0.34f);
  // A 1024 map over 110 m is enough for flat low-poly shapes and a quarter of the fill of 2048 on software GL.
  e.ShadowMapSize = 1024;
  e.ShadowDistance = 110.0f;
  e.ShadowStrength = 0.7f;
  e.Fog = engine::FogMode::Linear;
  e.FogColor = engine::Color(0.76f, 0.84f, 0.93f);
  e.FogStart = 320.0f;
  e.FogEnd = 980.0f;
  e.SkyZenith = engine::Color(0.26f, 0.49f, 0.86f);
  e.SkyHorizon = engine::Color(0.76f, 0.84f, 0.93f);
  // Below the horizon, past the far plane, the sky shows the haze.
  e.SkyGround = e.FogColor;
  return e;
}

}  // namespace game
