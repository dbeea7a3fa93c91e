/*
 * Builds the lobby's showroom once, on Awake, out of plain cylinder meshes and environment
 * settings. The floor and the turntable are made as child discs under two referenced objects, and
 * either is skipped when its reference is unset. The environment step reuses the floor and horizon
 * colours for the sky's lower part and the fog, so geometry and background share one palette.
 */
#include "game/screens/lobby/LobbyStage.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderWorld.hpp"

namespace game {

STREETLINE_COMPONENT(LobbyStage);

namespace {

constexpr int kSegments = 72;

// A flat disc standing on y = 0 with its top at `height` (the factory's cylinders lie along X).
std::shared_ptr<engine::Mesh> Disc(float radius, float height, engine::Color color) {
  auto disc = std::make_shared<engine::Mesh>();
  // The rotation applies to the mesh first and the lift second. A quarter turn about Z brings the
  // X axis onto Y, then half the height raises the disc: at height 0.1 it moves up 0.05 and spans
  // 0 to 0.1.
  const glm::mat4 upright = glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0, height * 0.5f, 0)),
                                        glm::half_pi<float>(), glm::vec3(0, 0, 1));
  disc->Append(*engine::MeshFactory::Cylinder(radius, height, kSegments), upright, color, 0);
  return disc;
}

// Puts the disc on a new child object, leaving the given object's own components alone, and
// returns the renderer for further settings.
engine::MeshRenderer* AddDisc(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
  engine::GameObject* child = object.GetScene()->CreateObject("Disc", &object.GetTransform());
  auto* renderer = child->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetMaterial(std::move(material));
  return renderer;
}

}  // namespace

void LobbyStage::Visit(engine::Archive& a) {
  a.Field("_floor", _floor);
  a.Field("_turntable", _turntable);
  a.Field("_floorRadius", _floorRadius);
  a.Field("_turntableRadius", _turntableRadius);
  a.Field("_turntableHeight", _turntableHeight);
  a.Field("_floorColor", _floorColor);
  a.Field("_turntableColor", _turntableColor);
  a.Field("_rimColor", _rimColor);
  a.Field("_skyZenith", _skyZenith);
  a.Field("_skyHorizon", _skyHorizon);
  a.Field("_ambientSky", _ambientSky);
  a.Field("_ambientGround", _ambientGround);
  a.Field("_fogStart", _fogStart);
  a.Field("_fogEnd", _fogEnd);
}

void LobbyStage::Awake() {
  BuildFloor();
  BuildTurntable();
  SetEnvironment();
}

void LobbyStage::BuildFloor() {
  engine::GameObject* floor = _floor.Get();
  if (!floor) return;
  // Sunk a little so the turntable's foot does not flicker against it.
  auto* renderer = AddDisc(*floor, Disc(_floorRadius, 0.02f, engine::Color::White()), engine::Material::Colored(_floorColor));
  // The disc is 0.02 thick and lowered by 0.02, so its top lies at the floor object's y = 0.
  renderer->GetTransform().SetLocalPosition({0, -0.02f, 0});
  renderer->SetCastShadows(false);
  renderer->SetStatic(true);
}

void LobbyStage::BuildTurntable() {
  engine::GameObject* turntable = _turntable.Get();
  if (!turntable) return;
  auto top = engine::Material::Colored(_turntableColor);
  top->Smoothness = 0.35f;
  AddDisc(*turntable, Disc(_turntableRadius, _turntableHeight, engine::Color::White()), top);
  // The rim sits just outside the disc and a little lower, glowing in the accent colour.
  auto rim = engine::Material::Colored(_rimColor);
  rim->Emission = _rimColor;
  rim->EmissionIntensity = 0.35f;
  // By default the rim has radius 3.04 against the disc's 3 and height 0.05 against 0.1, which
  // leaves a ring 0.04 wide in view below the top edge.
  AddDisc(*turntable, Disc(_turntableRadius + 0.04f, _turntableHeight * 0.5f, engine::Color::White()), rim)
      ->SetCastShadows(false);
}

// Writes to the environment of the whole scene, so these values affect everything rendered in it,
// not just the stage.
void LobbyStage::SetEnvironment() {
  engine::RenderEnvironment& e = engine::RenderWorld::Of(*GetGameObject()->GetScene()).Environment();
  e.AmbientSky = _ambientSky;
  e.AmbientGround = _ambientGround;
  e.SkyZenith = _skyZenith;
  e.SkyHorizon = _skyHorizon;
  e.SkyGround = _floorColor;
  // Shadows only need to cover the car and its disc: a tight map keeps them crisp.
  e.Shadows = true;
  e.ShadowMapSize = 2048;
  e.ShadowDistance = 18;
  e.ShadowStrength = 0.8f;
  // Fog takes the horizon colour so that distant floor blends into the sky. With the defaults it
  // starts at 14, is half strength at 26 and full at 38.
  e.Fog = engine::FogMode::Linear;
  e.FogColor = _skyHorizon;
  e.FogStart = _fogStart;
  e.FogEnd = _fogEnd;
}

}  // namespace game
