#include "game/race/DriveRecorder.hpp"

#include <filesystem>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/SelfLauncher.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/IDriveControls.hpp"

namespace game {

STREETLINE_COMPONENT(DriveRecorder);

std::string DriveRecorder::LastRacePath() {
  return Folder.Get().empty() ? std::string() : Folder.Get() + "/replays/last-race.replay";
}

std::string DriveRecorder::LastDrivePath() {
  return Folder.Get().empty() ? std::string() : Folder.Get() + "/replays/last-drive.replay";
}

bool DriveRecorder::WatchLastRace() {
  const std::string path = LastRacePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    engine::log::Warning("[DriveRecorder::WatchLastRace] No race has been recorded yet");
    return false;
  }
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  return engine::platform::SelfLauncher::Start({"--replay", path, "--scene", gameplay, "--windowed"});
}

void DriveRecorder::Begin(CarController& car, int carId, const CarUpgrades& upgrades) {
  _car = &car;
  _replay = DriveReplay{};
  _replay.seed = GameRandom::Seed();
  _replay.carId = carId;
  _replay.upgrades = upgrades;
  _replay.clock = engine::Runtime::Get().Clock();
  car.BeforeStep = [this] { BeforeStep(); };
  // A reset inside a physics step is the driver's (stuck, or the reset control); the
  // others (the grid, a death zone's fade) come round again by themselves.
  _reset = car.GetVehicleEvents().onReset.Subscribe([this] {
    if (engine::Time::InFixedStep() && _step > 0) _replay.resets.push_back(_step - 1);
  });
  _finish = RaceController::Events().onFinish.Subscribe([this](RaceController&) { Save(LastRacePath()); });
}

DriveRecorder* DriveRecorder::Of(CarController& car) { return car.GetComponent<DriveRecorder>(); }

void DriveRecorder::NotePlacement(const glm::vec3& position, const glm::quat& rotation) {
  ReplayAction action;
  action.frame = static_cast<std::uint32_t>(_replay.frames.size());
  action.kind = ReplayAction::Kind::Place;
  action.position = position;
  action.rotation = rotation;
  _replay.actions.push_back(action);
}

void DriveRecorder::Watch(IDriveControls& controls) {
  _resetClicked = controls.ResetClicked.Subscribe([this] { NoteInFrame(ReplayAction::Kind::ResetHere); });
  _repairClicked = controls.RepairClicked.Subscribe([this] { NoteInFrame(ReplayAction::Kind::Repair); });
}

void DriveRecorder::NoteInFrame(ReplayAction::Kind kind) {
  if (_replay.frames.empty()) return;
  ReplayAction action;
  action.frame = static_cast<std::uint32_t>(engine::Time::FrameCount() - _firstFrame);
  action.kind = kind;
  if (action.frame < _replay.frames.size() + 1) _replay.actions.push_back(action);
}

void DriveRecorder::Update() {
  if (!_car || _replay.frames.size() >= DriveReplay::MaxFrames) return;
  if (_replay.frames.empty()) _firstFrame = engine::Time::FrameCount();
  _replay.frames.push_back(engine::Time::UnscaledDeltaTime());
  // A race accepted since the last frame (the prompt's button is pressed between frames).
  const bool active = RaceController::IsRaceActive();
  if (active && !_raceActive)
    if (RaceCheckPoint* race = RaceController::CurrentCheckPoint()) {
      ReplayAction action;
      action.frame = static_cast<std::uint32_t>(_replay.frames.size() - 1);
      action.kind = ReplayAction::Kind::AcceptRace;
      action.raceId = race->Id();
      _replay.actions.push_back(action);
      _replay.raceId = race->Id();
    }
  _raceActive = active;
}

void DriveRecorder::BeforeStep() {
  ReplayInput input;
  CarController* car = _car.Get();
  if (const IMovementControl* control = car ? car->MovementControl : nullptr) {
    input.acceleration = control->Acceleration();
    input.brakeReverse = control->BrakeReverse();
    input.horizontal = control->Horizontal();
    input.handBrake = control->HandBrake();
    input.boost = control->Boost();
  }
  if (_replay.inputs.empty() || !(_replay.inputs.back().input == input)) _replay.inputs.push_back({_step, input});
  ++_step;
}

void DriveRecorder::Save(const std::string& path) const {
  if (path.empty() || _replay.frames.empty()) return;
  std::string error;
  if (!_replay.Write(path, error)) engine::log::Warning("[DriveRecorder::Save] {0}", error);
}

void DriveRecorder::OnDestroy() {
  _reset.Reset();
  _finish.Reset();
  _resetClicked.Reset();
  _repairClicked.Reset();
  if (CarController* car = _car.Get()) car->BeforeStep = nullptr;
  Save(LastDrivePath());
  _car.Reset();
}

}  // namespace game
