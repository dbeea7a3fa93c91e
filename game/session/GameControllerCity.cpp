// The gameplay scene's city services, started once the player's car exists:
// the traffic around it (when the gameplay parameters want it), the traffic
// cars' looks, the drift and police cars, the navigation mesh the route runs
// on and the HUD's arrow.
#include <algorithm>
#include <future>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/render/Camera.hpp"
#include "game/camera/CameraController.hpp"
#include "game/city/City.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/presentation/TrafficCarLook.hpp"
#include "game/screens/hud/PointerView.hpp"
#include "game/session/CityAIDrivers.hpp"
#include "game/session/GameController.hpp"

#include "game/race/RaceController.hpp"
#include "game/traffic/CityNavigation.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/traffic/TrafficCarKinds.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

namespace {

CarBodyStyle StyleNamed(const std::string& name) {
  if (name == "Hatch") return CarBodyStyle::Hatch;
  if (name == "Suv") return CarBodyStyle::Suv;
  return CarBodyStyle::Sedan;
}

void DressTrafficCar(engine::GameObject& car, const TrafficCarKind& kind, int colour) {
  CarBodyParams body;
  body.id = "traffic_" + kind.name;
  body.style = StyleNamed(kind.bodyStyle);
  body.width = kind.size.x;
  body.height = kind.size.y;
  body.length = kind.size.z;
  body.wheelbase = kind.wheelbase;
  body.wheelRadius = kind.wheelRadius;
  // Long bodies keep the bonnet and boot of a car and stretch the cabin.
  body.roofLength = std::max(body.roofLength, kind.size.z - body.bonnetLength - body.bootLength - 1.2f);
  body.beltHeight = std::min(kind.size.y * 0.62f, kind.size.y - 0.45f);
  if (!kind.colors.empty()) body.color = kind.colors[static_cast<std::size_t>(colour) % kind.colors.size()];
  TrafficCarLook::Attach(car, body);
}

}  // namespace

void GameController::StartCityServices() {
  engine::Transform& car = CarController->GetTransform();
  engine::Transform* camera = nullptr;
  float fieldOfView = 60.0f;
  if (CameraController* rig = _cameraController.Get())
    if (engine::GameObject* main = rig->MainCamera.Get()) {
      camera = &main->GetTransform();
      if (auto* lens = main->GetComponent<engine::Camera>()) fieldOfView = lens->FieldOfView;
    }
  if (TrafficController* traffic = TrafficController::Instance()) {
    _trafficCars = traffic->CarCreated.Subscribe(DressTrafficCar);
    traffic->SetViewer(camera, fieldOfView);
    // A gameplay scene started without the lobby (tests, --scene) drives in a living city.
    const auto& parameters = GameplayStarter::Instance().Parameters;
    if (!parameters || parameters->TrafficEnabled()) traffic->Init(&car, TrafficSettings::Instance());
    // The streets are the race's: traffic goes before the countdown and comes back when the race is over.
    RaceEvents& races = RaceController::Events();
    const auto stop = [](RaceController&) {
      if (TrafficController* t = TrafficController::Instance()) t->DisableTraffic();
    };
    const auto resume = [](RaceController&) {
      if (TrafficController* t = TrafficController::Instance()) t->EnableTraffic();
    };
    _raceTraffic.push_back(races.onPrepare.Subscribe(stop));
    _raceTraffic.push_back(races.onFinish.Subscribe(resume));
    _raceTraffic.push_back(races.onLeave.Subscribe(resume));
  }
  PathFinder* finder = PathFinder::Instance();
  const auto cities = GetGameObject()->GetScene()->FindObjectsOfType<City>();
  if (CityAIDrivers* drivers = CityAIDrivers::Instance(); drivers && !cities.empty())
    drivers->Populate(cities.front()->Layout(), *CarController);
  if (finder && !cities.empty()) {
    // About half a second of tile building: a window builds it beside its first frames, ready
    // for the player's first route; a headless run only if something asks for a route.
    const auto policy = engine::Runtime::Get().Headless() ? std::launch::deferred : std::launch::async;
    finder->SetNavMesh(CityNavigation::BuildInBackground(cities.front()->Layout(), policy));
  }
  PointerView::RoutePoints = [] {
    const PathFinder* f = PathFinder::Instance();
    return f && f->Points() ? *f->Points() : std::vector<glm::vec3>{};
  };
}

}  // namespace game
