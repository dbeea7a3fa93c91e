#pragma once
// The full map window: pauses the game while open; the map can be dragged and
// zoomed (buttons, mouse wheel at the pointer), and in pointer mode a tap on
// it asks the path finder for a route from the player's car to that point.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "game/screens/map/MapAgents.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

namespace game {

class MapPicture;

// The dragged, zoomed and tapped map of the window.
class FullMapView : public engine::Component, public engine::UiPointerHandler {
 public:
  float _minScale = 0.12f, _maxScale = 1.5f;  // canvas units per metre
  int _maxSteps = 10;
  engine::Ref<MapPicture> _picture;
  // A tap in pointer mode, as a world point at height 0.
  engine::Event<glm::vec3> Picked;
  bool PointerMode = false;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void LateUpdate() override;
  unsigned PointerEvents() const override { return Drag | Click | Scroll; }
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnScroll(engine::PointerEventData& e) override;

  void Zoom(int steps) { ZoomAt(steps, {}, false); }
  void CentreOn(glm::vec2 world);
  float Scale() const;

 private:
  void ZoomAt(float steps, glm::vec2 canvasPoint, bool atPoint);
  void Clamp();
  MapAgents _agents;
};

class MapWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  void Init() override;
  void Show() override;
  void Hide() override;
  void OnDestroy() override { _subscriptions.clear(); }

 private:
  void SetPointerMode(bool on);
  engine::Ref<FullMapView> _map;
  engine::Ref<engine::UiButton> _zoomInButton, _zoomOutButton, _pointerButton, _closeButton;
  engine::Ref<engine::UiImage> _pointerImage;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
