/*
 * Takes the player's car through one race, from its arch to the result windows, and gathers what
 * the scenarios print. Prepare comes first: it finds the car, race and route the other steps
 * dereference, and subscribes handlers that turn race events into member state. The waiting steps
 * then run frames through the shared ScenarioDriver until that state changes, while RunToEnd also
 * samples the cars' speeds. DriveWith fills the car records, so it belongs between the accepted
 * prompt and RunToEnd, and again after Retry.
 */
#include "game/scenarios/RaceScenarioDriver.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/RaceAIControl.hpp"
#include "game/city/City.hpp"
#include "game/race/BotCarsController.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/BotRaceMember.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/CheckPointsLoader.hpp"
#include "game/race/DriveRecorder.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceTrackBuilder.hpp"
#include "game/race/TimeRaceController.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/session/GameController.hpp"
#include "game/ui/WindowType.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

constexpr float kStallSpeed = 1.0f;  // m/s: slower than this while racing counts as stalled

}  // namespace

// Keeps a reference, so the ScenarioDriver must outlive this object. The hash member subscribes to
// race events on construction, before Prepare is called.
RaceScenarioDriver::RaceScenarioDriver(ScenarioDriver& flow) : _flow(flow) {}
RaceScenarioDriver::~RaceScenarioDriver() = default;

bool RaceScenarioDriver::Prepare(int raceId) {
  _raceId = raceId;
  GameController* game = GameController::Instance();
  _car = game ? game->CarController : nullptr;
  RaceScene* scene = RaceScene::Instance();
  if (!_car || !scene || !scene->CheckPoints) {
    _error = "no player car or no checkpoints in the gameplay scene";
    return false;
  }
  // The loop doesn't stop at a match, and a point with this id that is no race leaves _race null,
  // which the check below reports.
  for (CheckPoint* point : scene->CheckPoints->CheckPoints())
    if (point->Id() == raceId) _race = dynamic_cast<RaceCheckPoint*>(point);
  if (!_race) {
    _error = fmt::format("no race {0} in the city", raceId);
    return false;
  }
  // ResultJson and SummaryJson also read IsCompleted as a win, so a race completed beforehand
  // would be reported as won whatever this run did.
  if (_race->IsCompleted) {
    _error = fmt::format("race {0} is already won on this profile", raceId);
    return false;
  }
  _botRace = dynamic_cast<BotRaceCheckPoint*>(_race) != nullptr;
  auto cities = engine::Runtime::Get().ActiveScene().FindObjectsOfType<City>(true);
  // The route is found by the name of the race's game object and belongs to the city's layout;
  // only a pointer is kept.
  _route = cities.empty() ? nullptr : cities.front()->Layout().FindRoute(_race->GetGameObject()->Name());
  if (!_route) {
    _error = fmt::format("race {0} has no route to drive", raceId);
    return false;
  }
  // Subscribed after the last lookup that can fail, so a Prepare that returns false adds no
  // handlers here.
  RaceEvents& events = RaceController::Events();
  _started = events.onStart.Subscribe([this](RaceController&) { _start = engine::Time::Now(); });
  _finished = events.onFinish.Subscribe([this](RaceController&) {
    _end = engine::Time::Now();
    // Remaining time exists for time races alone; in a bot race _timeLeft stays 0.
    if (auto* time = dynamic_cast<TimeRaceController*>(RaceController::Current())) _timeLeft = time->TimeLeft();
    _over = true;
  });
  _completed = events.onComplete.Subscribe([this](RaceController&, bool victory) { _won = victory; });
  // A lap counts when a car passes the last point. With 2 laps the first pass makes lap 1 and the
  // second lap 2, which stamps the finish; the check for a negative finish keeps a later pass from
  // overwriting it.
  _point = events.onPointEnter.Subscribe([this](int index, int id) {
    if (!RaceController::Current() || !RaceController::Current()->IsLastPoint(index)) return;
    CarRecord& record = _cars[id];
    if (++record.lap >= _race->Laps() && record.finish < 0) record.finish = engine::Time::Now() - _start;
  });
  return true;
}

bool RaceScenarioDriver::EnterAndAccept() {
  // From 30 m before the arch, straight at it.
  engine::Transform& arch = _race->GetTransform();
  const glm::vec3 forward = arch.Forward();
  _car->ResetToRoad(arch.Position() - forward * 30.0f, arch.Rotation());
  if (DriveRecorder* recorder = DriveRecorder::Of(*_car)) recorder->NotePlacement(arch.Position() - forward * 30.0f, arch.Rotation());
  ScriptedDriver driver;
  // The car holds a pointer to a local object, so both ways out of this method must clear
  // MovementControl before returning.
  _car->MovementControl = &driver;
  driver.acceleration = 0.6f;
  const bool prompt = _flow.WaitFor([&] {
    // Nothing sets the throttle back, so the car coasts from the first moment above 30 km/h until
    // the prompt appears or 15 seconds pass.
    if (_car->SpeedInKph() > 30) driver.acceleration = 0;
    return ScenarioDriver::CurrentIs(WindowType::RewardInteraction);
  }, 15);
  driver.Release();
  driver.brakeReverse = 1;
  if (!prompt) {
    _error = "driving into the arch opened no prompt";
    _car->MovementControl = nullptr;
    return false;
  }
  _flow.Wait(0.3);
  const bool clicked = _flow.Click(ScenarioDriver::Child("Panel/Accept"));
  _car->MovementControl = nullptr;
  if (!clicked) _error = "the prompt's accept button could not be clicked";
  return clicked;
}

bool RaceScenarioDriver::WaitForStart(double maxSeconds) {
  return _flow.WaitFor([this] { return _start >= 0; }, maxSeconds);
}

void RaceScenarioDriver::DriveWith(Skill skill) {
  // The scripted player follows a line of its own along the race's streets: the strong one
  // is allowed the speeds a good driver takes, the weak one holds back.
  TrackSpeeds speeds;
  speeds.roadWidth = 16;
  speeds.straight = skill == Skill::Strong ? 45.0f : 30.0f;
  speeds.corner = skill == Skill::Strong ? 13.0f : 11.0f;
  _path = RaceTrackBuilder::BuildPath(*_race->GetGameObject()->GetScene()->CreateObject("DriverPath"), *_route,
                                      speeds, nullptr);
  auto config = std::make_shared<RaceAIConfigAsset>();
  // Copied by value, so the speeds set below change this driver's configuration and not the loaded
  // one. If loading fails, the defaults stand in.
  if (const auto bots = RaceAIConfigAsset::Load("AI/RaceBot")) *config = *bots;
  // Strong: as fast as the line allows, faster than the bots are set to go. Weak: a cautious driver.
  if (skill == Skill::Strong) {
    config->AIConfig.MaxSpeed = 80;
    config->AIConfig.MinSpeed = 11;  // through the corners without lifting as much
    config->RaceConfig.Aggressiveness = 1.0f;
  } else {
    config->AIConfig.MaxSpeed = 15;
  }
  auto* ai = _car->GetGameObject()->AddComponent<RaceAIControl>();
  ai->AIConfigAsset = config;
  // Held on the grid like every car there; the race's start lets it go.
  ai->Initialize(_path.Get());
  _cars[RaceMember::MY_ID].name = "player";
  _cars[RaceMember::MY_ID].car = _car;
  _cars[RaceMember::MY_ID].ai = ai;
  // The bots have to be on the grid by now, which is why callers wait for the fade first:
  // TrackCars skips a record without a car.
  for (auto& [id, bot] : BotCarsController::Instance().Cars) {
    CarRecord& record = _cars[id];
    record.name = bot->NickName;
    record.car = bot->CarController;
    record.ai = bot->AIControl;
  }
}

// Sums the route as a closed loop, the modulo joining the last waypoint to the first. Two laps of
// 1600 m give 60 + 2 * 1600 / 8 = 460 s.
double RaceScenarioDriver::TimeLimit() const {
  float length = 0;
  for (std::size_t i = 0; i < _route->waypoints.size(); ++i)
    length += glm::distance(_route->waypoints[i], _route->waypoints[(i + 1) % _route->waypoints.size()]);
  return 60.0 + _race->Laps() * length / 8.0;  // the weak driver does at least 8 m/s
}

void RaceScenarioDriver::TrackCars(double now) {
  // The first sample of a run has no predecessor and adds no time; Retry restores that by setting
  // _lastTrack to -1.
  const double dt = _lastTrack < 0 ? 0.0 : std::max(0.0, now - _lastTrack);
  _lastTrack = now;
  for (auto& [id, record] : _cars) {
    CarController* car = record.car.Get();
    if (!car || !car->GetGameObject()->IsActiveInHierarchy() || record.finish >= 0) continue;
    if (car->SpeedInMps() < kStallSpeed) {
      // Stall time grows while the car stays slow and returns to 0 once it moves: stops of 3 s and
      // then 5 s leave a worst stall of 5.
      record.stalled += dt;
      record.worstStall = std::max(record.worstStall, record.stalled);
    } else {
      record.stalled = 0;
    }
    if (RaceAIControl* ai = record.ai.Get()) record.resets = ai->ResetCount();
  }
}

// Needs the start to have come, since elapsed time is counted from _start. The cars are sampled
// before _over is tested, so the last frame counts too.
bool RaceScenarioDriver::RunToEnd(double maxSeconds) {
  double nextLine = 0;
  bool midShot = false;
  return _flow.WaitFor(
      [&] {
        const double now = engine::Time::Now();
        TrackCars(now);
        // Telemetry falls due at 0, 10, 20 seconds and so on, at most one line per frame.
        if (now - _start >= nextLine) {
          nextLine += 10;
          const glm::vec3 p = _car->GetTransform().Position();
          _flow.Context().Print(fmt::format(R"({{"scenario":"race","t":{:.1f},"kph":{:.0f},"x":{:.0f},"z":{:.0f}}})",
                                            now - _start, _car->SpeedInKph(), p.x, p.z));
        }
        if (!midShot && now - _start > 22) {
          midShot = true;
          _flow.Stage("mid-race", fmt::format(R"("place_label":"{}")", ScenarioDriver::TextOf("RacePositionText")));
        }
        return _over;
      },
      maxSeconds);
}

void RaceScenarioDriver::CloseResultWindows() {
  if (RaceAIControl* ai = _cars[RaceMember::MY_ID].ai.Get()) engine::Destroy(ai);
  _car->MovementControl = nullptr;
  // A lost race shows no reward window, so the restart window is looked at after this wait has run
  // out.
  if (_flow.WaitForWindow(WindowType::DoubleReward, 4)) {
    _flow.Click(ScenarioDriver::Child("Panel/Buttons/No"));
  } else if (ScenarioDriver::CurrentIs(WindowType::RaceRestart)) {
    _flow.Click(ScenarioDriver::Child("Panel/Buttons/Leave"));
  }
  _flow.Wait(0.5);
}

bool RaceScenarioDriver::Retry() {
  if (!_flow.WaitForWindow(WindowType::RaceRestart, 4)) {
    _error = "no lost-race window to retry from";
    return false;
  }
  if (RaceAIControl* ai = _cars[RaceMember::MY_ID].ai.Get()) engine::Destroy(ai);
  _car->MovementControl = nullptr;
  // Name and references survive, while finish, laps, resets and stalls return to their defaults.
  // The subscriptions from Prepare stay, so it isn't called again.
  for (auto& [id, record] : _cars) record = CarRecord{record.name, record.car, record.ai};
  // Cleared before the button is pressed, so that nothing the new run's events write is wiped.
  _start = _end = _lastTrack = -1;
  _over = _won = false;
  if (!_flow.Click(ScenarioDriver::Child("Panel/Buttons/Restart"))) {
    _error = "the lost-race window's restart could not be clicked";
    return false;
  }
  return true;
}

// A fragment without braces, to be placed inside a stage's line. The time means something once
// both start and finish have come.
std::string RaceScenarioDriver::ResultJson() const {
  return fmt::format(R"("won":{},"time":{:.2f})", _won || (_over && _race->IsCompleted), _end - _start);
}

std::string RaceScenarioDriver::SummaryJson(const std::string& scenario) const {
  // Finished cars by their time, then the rest as they stood.
  std::vector<std::pair<int, const CarRecord*>> order;
  for (const auto& [id, record] : _cars) order.emplace_back(id, &record);
  // Unfinished cars sort as 1e9 and, the sort being stable, keep their id order: finishes of 92.4,
  // -1 and 88.1 for ids 1, 2 and 3 give the order 3, 1, 2.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    const double fa = a.second->finish < 0 ? 1e9 : a.second->finish, fb = b.second->finish < 0 ? 1e9 : b.second->finish;
    return fa < fb;
  });
  std::string cars;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const CarRecord& r = *order[i].second;
    cars += fmt::format(R"({}{{"id":{},"name":"{}","place":{},"finish":{:.2f},"laps":{},"resets":{},"worst_stall":{:.1f}}})",
                        i ? "," : "", order[i].first, r.name, i + 1, r.finish, r.lap, r.resets, r.worstStall);
  }
  const bool won = _race->IsCompleted || _won;
  std::string winner = order.empty() ? "none" : order.front().second->name;
  // A time race has no rival cars to name, so a loss goes to the clock.
  if (!_botRace) winner = won ? "player" : "clock";
  return fmt::format(
      R"({{"summary":"{}","race":{},"won":{},"winner":"{}","laps":{},"time":{:.2f},"time_left":{:.2f},"hash":"{:016x}","cars":[{}]}})",
      scenario, _raceId, won, winner, _race->Laps(), _end - _start, _timeLeft, _stateHash.Value(), cars);
}

}  // namespace game
