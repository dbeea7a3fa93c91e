/*
 * Collects a drive into one DriveReplay and writes it to disk. Begin takes down the starting state
 * and hooks into the car and the race events; from then on Update adds one entry per frame and
 * BeforeStep follows the driver's input per physics step. Frames and steps are counted separately:
 * button presses and race choices are tied to a frame, resets and inputs to a step. The recording
 * is saved when a race finishes and again when the component is destroyed.
 */
#include "game/race/DriveRecorder.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/SelfLauncher.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/IDriveControls.hpp"

namespace game {

STREETLINE_COMPONENT(DriveRecorder);

// Empty while no folder is set; HasLastRace and Save both take an empty path to mean there is no
// replay file.
std::string DriveRecorder::LastRacePath() {
  return Folder.Get().empty() ? std::string() : Folder.Get() + "/replays/last-race.replay";
}

std::string DriveRecorder::LastDrivePath() {
  return Folder.Get().empty() ? std::string() : Folder.Get() + "/replays/last-drive.replay";
}

bool DriveRecorder::HasLastRace() {
  const std::string path = LastRacePath();
  std::error_code ec;
  // The error code overload makes a file system error count as "no replay" instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool DriveRecorder::WatchLastRace() {
  const std::string path = LastRacePath();
  if (!HasLastRace()) {
    engine::log::Warning("[DriveRecorder::WatchLastRace] No race has been recorded yet");
    return false;
  }
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  return engine::platform::SelfLauncher::Start({"--replay", path, "--scene", gameplay, "--windowed"});
}

// The replay is emptied first, because everything after it, down to NoteProfile, writes into it.
// Seed and clock are taken here so that a playback can start from the same values.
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
    // BeforeStep has already counted the running step, so its index is one less: a reset during
    // the fifth step finds _step at 5 and stores 4. DrivePlayback compares with the same _step -
    // 1.
    if (engine::Time::InFixedStep() && _step > 0) _replay.resets.push_back(_step - 1);
  });
  RaceEvents& events = RaceController::Events();
  // Saves the whole recording so far, so the race's replay also holds the drive that led up to it.
  _finish = events.onFinish.Subscribe([this](RaceController&) { Save(LastRacePath()); });
  using Kind = ReplayAction::Kind;
  _retry = events.onRetry.Subscribe([this](RaceController&) { NoteBetweenFrames(Kind::RetryRace); });
  // Only a lost race is noted here; after a win the choice between single and double reward is
  // recorded by its own event.
  _complete = events.onComplete.Subscribe([this](RaceController&, bool victory) {
    if (!victory) NoteBetweenFrames(Kind::GiveUpRace);
  });
  _restart = events.onRestart.Subscribe([this](RaceController&) { NoteBetweenFrames(Kind::RestartRace); });
  _leave = events.onLeave.Subscribe([this](RaceController&) { NoteBetweenFrames(Kind::LeaveRace); });
  _rewardChosen = RaceUi::DoubleRewardChosen.Subscribe(
      [this](bool doubled) { NoteBetweenFrames(doubled ? Kind::DoubleReward : Kind::SingleReward); });
  NoteProfile(car);
}

// Notes what the player already had, as far as options and user data are initialised; otherwise
// the defaults stay. Completed checkpoints are looked up through those in the scene, so they must
// exist with their ids by now.
void DriveRecorder::NoteProfile(CarController& car) {
  ReplayProfile& profile = _replay.profile;
  if (UserOptions::Exists() && UserOptions::Instance().IsInitialized())
    profile.quality = static_cast<std::uint8_t>(UserOptions::Instance().Quality().Value());
  UserData& user = UserData::Instance();
  if (!user.IsInitialized()) return;
  profile.haveNoAds = user.HaveNoAds().Value();
  for (CheckPoint* point : car.GetGameObject()->GetScene()->FindObjectsOfType<CheckPoint>(true))
    if (user.CompletedCheckPoints().Get(point->Id())) profile.completedCheckPoints.push_back(point->Id());
  // Sorting makes the list independent of the scene's order and brings equal ids together, which
  // unique needs to drop them.
  std::sort(profile.completedCheckPoints.begin(), profile.completedCheckPoints.end());
  profile.completedCheckPoints.erase(std::unique(profile.completedCheckPoints.begin(), profile.completedCheckPoints.end()),
                                     profile.completedCheckPoints.end());
}

DriveRecorder* DriveRecorder::Of(CarController& car) { return car.GetComponent<DriveRecorder>(); }

void DriveRecorder::NotePlacement(const glm::vec3& position, const glm::quat& rotation) {
  // This appends the action, so back() is the one just made and takes the pose.
  NoteBetweenFrames(ReplayAction::Kind::Place);
  _replay.actions.back().position = position;
  _replay.actions.back().rotation = rotation;
}

void DriveRecorder::Watch(IDriveControls& controls) {
  _resetClicked = controls.ResetClicked.Subscribe([this] { NoteInFrame(ReplayAction::Kind::ResetHere); });
  _repairClicked = controls.RepairClicked.Subscribe([this] { NoteInFrame(ReplayAction::Kind::Repair); });
}

void DriveRecorder::NoteBetweenFrames(ReplayAction::Kind kind) {
  ReplayAction action;
  // The number of frames recorded so far is the index of the next one: after frames 0 to 9 the
  // action carries 10 and is due before frame 10.
  action.frame = static_cast<std::uint32_t>(_replay.frames.size());
  action.kind = kind;
  _replay.actions.push_back(action);
}

// Counts from the engine's frame counter, so the index is right whether the click comes before or
// after Update in the same frame. If recording began at frame 500, a click in frame 507 gets 7.
// Before the first recorded frame there is no start to count from, and the click is dropped.
void DriveRecorder::NoteInFrame(ReplayAction::Kind kind) {
  if (_replay.frames.empty()) return;
  ReplayAction action;
  action.frame = static_cast<std::uint32_t>(engine::Time::FrameCount() - _firstFrame);
  action.kind = kind;
  // An index equal to the size is the running frame, not yet added by Update. Anything higher came
  // after recording stopped at MaxFrames.
  if (action.frame < _replay.frames.size() + 1) _replay.actions.push_back(action);
}

void DriveRecorder::Update() {
  if (!_car || _replay.frames.size() >= DriveReplay::MaxFrames) return;
  if (_replay.frames.empty()) _firstFrame = engine::Time::FrameCount();
  _replay.frames.push_back(engine::Time::UnscaledDeltaTime());
  // The scale this frame ran at (set before it began: a pause taken in it counts from the next).
  const float unscaled = engine::Time::UnscaledDeltaTime();
  // A frame of no length has no scale to work out. Only changes are stored, starting from an
  // assumed 1: when a pause brings DeltaTime to 0, one entry with scale 0 is added, and the next
  // one comes when time runs again.
  if (unscaled > 0) {
    const float scale = engine::Time::DeltaTime() / unscaled;
    const float before = _replay.timeScales.empty() ? 1.0f : _replay.timeScales.back().scale;
    if (scale != before)
      _replay.timeScales.push_back({static_cast<std::uint32_t>(_replay.frames.size() - 1), scale});
  }
  // A race accepted since the last frame (the prompt's button is pressed between frames).
  const bool active = RaceController::IsRaceActive();
  // Only the change from inactive to active counts, so a race is noted once however long it lasts.
  // The replay's own raceId ends up as the last race accepted.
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
  if (car) {
    input.abs = car->Steer.ABS;
    input.esp = car->EspActive();
    input.tyreGrip = car->TyreGrip();
  }
  // An input is stored only when it differs from the last, with the step it starts at. Full
  // throttle from step 0 and braking from step 60 make two entries, and each holds until the next.
  // The step is counted either way, or the later entries would slip.
  if (_replay.inputs.empty() || !(_replay.inputs.back().input == input)) _replay.inputs.push_back({_step, input});
  ++_step;
}

void DriveRecorder::Save(const std::string& path) const {
  if (path.empty() || _replay.frames.empty()) return;
  std::string error;
  if (!_replay.Write(path, error)) engine::log::Warning("[DriveRecorder::Save] {0}", error);
}

// The subscriptions and the car's hook call into this object, so they are released before it goes.
// The drive is saved after that, when nothing can add to it any more.
void DriveRecorder::OnDestroy() {
  _reset.Reset();
  _finish.Reset();
  _resetClicked.Reset();
  _repairClicked.Reset();
  _retry.Reset();
  _complete.Reset();
  _restart.Reset();
  _leave.Reset();
  _rewardChosen.Reset();
  if (CarController* car = _car.Get()) car->BeforeStep = nullptr;
  Save(LastDrivePath());
  _car.Reset();
}

}  // namespace game
