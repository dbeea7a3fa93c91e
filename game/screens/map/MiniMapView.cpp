/*
 * Keeps the map picture centred on the player's car by handing it a new view, route and markers on
 * each LateUpdate. The car is found once and remembered, and the markers come from this view's own
 * MapAgents, whose cache limits scene searches. Without a picture, or in a headless run, nothing
 * is gathered.
 */
#include "game/screens/map/MiniMapView.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/city/City.hpp"
#include "game/data/UserOptions.hpp"
#include "game/screens/map/MapPicture.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(MiniMapView);

void MiniMapView::Visit(engine::Archive& a) {
  a.Field("_picture", _picture);
  a.Field("_unitsPerMetre", _unitsPerMetre);
}

void MiniMapView::Start() {
  const auto cities = GetGameObject()->GetScene()->FindObjectsOfType<City>();
  if (MapPicture* picture = _picture.Get(); picture && !cities.empty()) picture->SetLayout(&cities.front()->Layout());
}

VehicleController* MiniMapView::FindTarget() {
  // The search runs again only after the remembered reference has become empty, for instance when
  // no car was found before.
  if (VehicleController* car = _target.Get()) return car;
  for (VehicleController* car : GetGameObject()->GetScene()->FindObjectsOfType<VehicleController>())
    if (car->IsMyCar()) return (_target = car).Get();
  return nullptr;
}

void MiniMapView::LateUpdate() {
  // Nobody sees the map of a headless run: no markers to gather from the whole scene.
  MapPicture* picture = _picture.Get();
  if (!picture || engine::Runtime::Get().Headless()) return;
  VehicleController* car = FindTarget();
  if (!car) {
    // The flag keeps a scene without a player's car from logging this each frame.
    if (!_reportedMissing) engine::log::Warning("[MiniMapMover::MoveMap] Target is null");
    _reportedMissing = true;
    // The picture keeps its last view, route and markers until a car is found.
    return;
  }
  const glm::vec3 p = car->GetTransform().Position();
  const glm::vec3 f = car->GetTransform().Forward();
  // Before the profile's options exist (a scene run on its own) the map stays north up.
  UserOptions& options = UserOptions::Instance();
  const bool rotating = options.IsInitialized() && options.MapMode().Value() == MapMode::Rotating;
  // Turning the map by the heading makes the car's direction point up: facing east, f is (1, 0,
  // 0), the angle is 90, and east ends up at the top.
  picture->LookAt({p.x, p.z}, _unitsPerMetre, rotating ? glm::degrees(std::atan2(f.x, f.z)) : 0.0f);
  picture->SetRoute(MapAgents::Route());
  picture->SetMarkers(_agents.Collect(*GetGameObject()->GetScene()));
}

}  // namespace game
