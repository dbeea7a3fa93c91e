#pragma once
// Records the player's drive into a replay: the profile it starts from, each
// frame's length and time scale, what the car read from its driver at each
// physics step, the driver's resets and the race choices. Writes the last
// race's replay when a race ends and the whole drive's when the car goes.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/foundation/Lasting.hpp"
#include "game/race/DriveReplay.hpp"

namespace game {

class CarController;
class IDriveControls;

class DriveRecorder : public engine::Component {
 public:
  // The player's data folder; replays are kept in its "replays" folder. Unset: nothing is written.
  static inline LastingValue<std::string> Folder;
  static std::string LastRacePath();
  static std::string LastDrivePath();
  static bool HasLastRace();
  // The last race's replay, played in a window of its own beside the game; false when there is none.
  static bool WatchLastRace();

  void Begin(CarController& car, int carId, const CarUpgrades& upgrades);
  // A scripted placement of the car between frames (what a test or a scenario does to it).
  void NotePlacement(const glm::vec3& position, const glm::quat& rotation);
  // The driver's reset and repair buttons.
  void Watch(IDriveControls& controls);
  static DriveRecorder* Of(CarController& car);

  const DriveReplay& Recorded() const { return _replay; }

  void Update() override;
  void OnDestroy() override;

 private:
  void BeforeStep();
  void NoteProfile(CarController& car);
  void NoteInFrame(ReplayAction::Kind kind);
  // A choice made between frames (a window's button): it comes before the next frame.
  void NoteBetweenFrames(ReplayAction::Kind kind);
  void Save(const std::string& path) const;

  DriveReplay _replay;
  engine::Ref<CarController> _car;
  std::uint32_t _step = 0;
  bool _raceActive = false;
  std::uint64_t _firstFrame = 0;  // the run's frame count at the recording's first frame
  engine::Subscription _reset, _finish, _resetClicked, _repairClicked;
  engine::Subscription _retry, _complete, _restart, _leave, _rewardChosen;
};

}  // namespace game
