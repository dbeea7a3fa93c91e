#pragma once
// The built city in a scene: its layout for later scene code (slots, routes,
// roads), its tiles to draw, and the afternoon light it is seen in.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/RenderTypes.hpp"
#include "game/city/CityLayout.hpp"

namespace engine {
class Renderer;
}

namespace game {

class CityTile;

class City : public engine::Component {
 public:
  void Init(std::shared_ptr<const CityLayout> layout) { _layout = std::move(layout); }

  const CityLayout& Layout() const { return *_layout; }
  const std::shared_ptr<const CityLayout>& SharedLayout() const { return _layout; }
  const engine::RenderEnvironment& Environment() const { return _environment; }
  engine::RenderEnvironment& Environment() { return _environment; }

  // Sets the renderer's light, sky and fog to the city's and submits every tile.
  void Submit(engine::Renderer& renderer) const;
  void Start() override;
  std::vector<CityTile*> Tiles() const;

  // A bright afternoon: a high sun from the south-west, a clear sky, light haze.
  static engine::RenderEnvironment Afternoon();

 private:
  std::shared_ptr<const CityLayout> _layout;
  engine::RenderEnvironment _environment = Afternoon();
};

}  // namespace game
