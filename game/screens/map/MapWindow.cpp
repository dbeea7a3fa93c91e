/*
 * Turns pointer input into changes of the map picture's view and runs the window round it. Drags,
 * scrolling and the zoom buttons all end in LookAt with no rotation, followed by Clamp, so the
 * centre stays within the city. In pointer mode a click travels from the view through Picked to
 * the window, which asks the path finder for a route. Show and Hide have to come in pairs, since
 * one stops the game's time and the other starts it again.
 */
#include "game/screens/map/MapWindow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/city/City.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/screens/map/MapPicture.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(FullMapView);
STREETLINE_COMPONENT(MapWindow);

namespace {

// Searches the scene on each call, which is affordable on opening the window or picking a point,
// but not per frame. Null when the player has no car, so callers must check.
VehicleController* PlayerCar(engine::Scene& scene) {
  for (VehicleController* car : scene.FindObjectsOfType<VehicleController>())
    if (car->IsMyCar()) return car;
  return nullptr;
}

}  // namespace

void FullMapView::Visit(engine::Archive& a) {
  a.Field("_picture", _picture);
  a.Field("_minScale", _minScale);
  a.Field("_maxScale", _maxScale);
  a.Field("_maxSteps", _maxSteps);
}

void FullMapView::Start() {
  const auto cities = GetGameObject()->GetScene()->FindObjectsOfType<City>();
  if (MapPicture* picture = _picture.Get(); picture && !cities.empty()) {
    // The picture keeps this pointer without owning the layout, so the city has to outlive its
    // use.
    picture->SetLayout(&cities.front()->Layout());
    // The opening scale is held to the configured limits, so a view with a minimum above 0.3
    // starts at that minimum.
    picture->LookAt({0, 0}, std::clamp(0.3f, _minScale, _maxScale), 0.0f);
  }
}

float FullMapView::Scale() const { return _picture ? _picture->UnitsPerMetre() : 0.0f; }

void FullMapView::CentreOn(glm::vec2 world) {
  if (MapPicture* picture = _picture.Get()) picture->LookAt(world, picture->UnitsPerMetre(), 0.0f);
  Clamp();
}

void FullMapView::ZoomAt(float steps, glm::vec2 canvasPoint, bool atPoint) {
  MapPicture* picture = _picture.Get();
  if (!picture || _maxSteps <= 0) return;
  // The range is divided evenly: 0.12 to 1.5 in 10 steps makes 0.138 each, so one step from 0.3
  // leads to 0.438 and three steps down stop at 0.12.
  const float step = (_maxScale - _minScale) / static_cast<float>(_maxSteps);
  const float before = picture->UnitsPerMetre();
  const float after = std::clamp(before + steps * step, _minScale, _maxScale);
  // At a limit nothing changes; this also keeps further scrolling from shifting the map.
  if (after == before) return;
  // The point under the pointer stays put.
  const glm::vec2 anchor = atPoint ? picture->ToWorld(canvasPoint) : picture->Centre();
  // The new scale is applied round the old centre first, to measure how far the anchor slips. With
  // the pointer 60 units right of the centre, going from 0.3 to 0.6 changes the point under it
  // from 200 m east to 100 m, so the centre then moves 100 m east.
  picture->LookAt(picture->Centre(), after, 0.0f);
  const glm::vec2 moved = atPoint ? picture->ToWorld(canvasPoint) : picture->Centre();
  picture->LookAt(picture->Centre() + (anchor - moved), after, 0.0f);
  // Comes last, so near the city's edge the limit wins over keeping the anchor in place.
  Clamp();
}

// Limits the centre, not the visible area: in a city of size 1000 it stays within 500 of the
// origin on each axis, and the sea may still show beyond. Without a city there is no limit.
void FullMapView::Clamp() {
  MapPicture* picture = _picture.Get();
  const auto cities = GetGameObject()->GetScene()->FindObjectsOfType<City>();
  if (!picture || cities.empty()) return;
  const float half = cities.front()->Layout().size * 0.5f;
  const glm::vec2 c = glm::clamp(picture->Centre(), glm::vec2(-half), glm::vec2(half));
  picture->LookAt(c, picture->UnitsPerMetre(), 0.0f);
}

void FullMapView::OnDrag(engine::PointerEventData& e) {
  if (PointerMode) return;
  MapPicture* picture = _picture.Get();
  if (!picture) return;
  // Pixels run down the screen, the canvas up.
  const glm::vec2 canvasDelta = glm::vec2(e.delta.x, -e.delta.y) / std::max(e.scale, 1e-6f);
  // Subtracted, because the ground follows the pointer: 30 pixels to the right at a UI scale of 2
  // are 15 canvas units, and at 0.3 units per metre the centre goes 50 m west.
  picture->LookAt(picture->Centre() - canvasDelta / picture->UnitsPerMetre(), picture->UnitsPerMetre(), 0.0f);
  Clamp();
}

void FullMapView::OnScroll(engine::PointerEventData& e) {
  if (!PointerMode) ZoomAt(e.scrollDelta.y, e.CanvasPosition(), true);
}

void FullMapView::OnPointerClick(engine::PointerEventData& e) {
  if (!PointerMode || !_picture) return;
  const glm::vec2 world = _picture->ToWorld(e.CanvasPosition());
  // Cleared before the event is raised, so one tap sets one target and handlers already see the
  // mode off.
  PointerMode = false;
  // The map's second axis is world z, so it goes into the third component.
  Picked.Raise({world.x, 0.0f, world.y});
}

void FullMapView::LateUpdate() {
  MapPicture* picture = _picture.Get();
  if (!picture) return;
  picture->SetRoute(MapAgents::Route());
  picture->SetMarkers(_agents.Collect(*GetGameObject()->GetScene()));
}

void MapWindow::Visit(engine::Archive& a) {
  a.Field("_map", _map);
  a.Field("_zoomInButton", _zoomInButton);
  a.Field("_zoomOutButton", _zoomOutButton);
  a.Field("_pointerButton", _pointerButton);
  a.Field("_pointerImage", _pointerImage);
  a.Field("_closeButton", _closeButton);
}

void MapWindow::Init() {
  // Every control is optional: a missing reference just leaves its function out. The callbacks
  // capture this, so their subscriptions are kept in the window and cleared in OnDestroy.
  WindowSimple::Init();
  if (auto* b = _zoomInButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] {
    if (_map) _map->Zoom(1);
  }));
  if (auto* b = _zoomOutButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] {
    if (_map) _map->Zoom(-1);
  }));
  if (auto* b = _pointerButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] {
    SetPointerMode(!(_map && _map->PointerMode));
  }));
  if (auto* b = _closeButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] { Back(); }));
  if (FullMapView* map = _map.Get())
    _subscriptions.push_back(map->Picked.Subscribe([this](glm::vec3 point) {
      // The view has already left the mode; this call is needed to put the button's colour back.
      SetPointerMode(false);
      VehicleController* car = PlayerCar(*GetGameObject()->GetScene());
      if (PathFinder* finder = PathFinder::Instance(); finder && car) finder->ShowPath(&car->GetTransform(), point);
    }));
}

// The one place where the window changes the mode, so that the flag and the button's colour stay
// in step.
void MapWindow::SetPointerMode(bool on) {
  if (FullMapView* map = _map.Get()) map->PointerMode = on;
  // The button lights up while the next tap sets the target.
  if (engine::UiImage* image = _pointerImage.Get())
    image->SetColor(on ? engine::Color(1.0f, 0.62f, 0.1f, 1) : engine::Color(0.16f, 0.18f, 0.23f, 1));
}

void MapWindow::Show() {
  WindowSimple::Show();
  TimeHelper::StopTime();
  // Closing the window does not reset the mode, so a pending tap from the last visit is dropped
  // here.
  SetPointerMode(false);
  if (VehicleController* car = PlayerCar(*GetGameObject()->GetScene()); car && _map) {
    const glm::vec3 p = car->GetTransform().Position();
    // Moves the centre and keeps the zoom the player last used.
    _map->CentreOn({p.x, p.z});
  }
}

void MapWindow::Hide() {
  WindowSimple::Hide();
  TimeHelper::StartTime();
}

}  // namespace game
