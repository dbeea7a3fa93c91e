#pragma once
// The city map drawn from its layout into the graphic's rectangle: ground,
// parks, sand, roads, buildings and landmarks, then the route line and the
// agents' markers on top. Where the map looks is a world point shown at the
// rectangle's centre, a scale in canvas units per metre and a rotation; the
// mini map and the full map are both this graphic, placed differently.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/city/CityLayout.hpp"

namespace game {

struct MapMarker {
  enum class Shape { Car, Target, Marker };
  glm::vec3 position{0.0f};
  float yawDegrees = 0.0f;
  Shape shape = Shape::Car;
  engine::Color color = engine::Color::White();
  float scale = 1.0f;  // the current target's marker is drawn 1.5 times larger
};

class MapPicture : public engine::Graphic {
 public:
  void SetLayout(const CityLayout* layout) { _layout = layout; }
  // The world point at the centre, canvas units per metre, and the turn of the map (degrees, counter-clockwise).
  void LookAt(glm::vec2 worldCentre, float unitsPerMetre, float rotationDegrees);
  glm::vec2 Centre() const { return _centre; }
  float UnitsPerMetre() const { return _unitsPerMetre; }
  float RotationDegrees() const { return _rotation; }
  void SetRoute(std::vector<glm::vec3> route) { _route = std::move(route); }
  void SetMarkers(std::vector<MapMarker> markers) { _markers = std::move(markers); }

  // World (x, z) to a canvas point and back, through the current view.
  glm::vec2 ToCanvas(glm::vec2 world) const;
  glm::vec2 ToWorld(glm::vec2 canvas) const;

  void Populate(engine::UiDrawList& list, float alpha) override;

 private:
  void AddRect(engine::UiDrawList& list, const game::Rect& r, const engine::Color& color) const;
  void AddSegment(engine::UiDrawList& list, glm::vec2 a, glm::vec2 b, float width, const engine::Color& color) const;
  void AddMarker(engine::UiDrawList& list, const MapMarker& m, float alpha) const;
  bool Visible(glm::vec2 worldMin, glm::vec2 worldMax) const;

  const CityLayout* _layout = nullptr;
  glm::vec2 _centre{0.0f};
  float _unitsPerMetre = 0.25f;
  float _rotation = 0.0f;
  std::vector<glm::vec3> _route;
  std::vector<MapMarker> _markers;
  engine::UiRect _rect;  // of the pass being drawn
  glm::vec2 _uv{0.0f};
};

}  // namespace game
