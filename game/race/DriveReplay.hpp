#pragma once
// A recorded drive: what it started from (seed, car, upgrades, the profile's
// options and completed checkpoints) and what the player did: each frame's
// length and time scale (a pause stops the clock), the pedals, steering and
// assist switches the car read at each physics step (stored when they change),
// the driver's reset and repair buttons, and what was chosen between frames (a
// scripted placement, a race accepted, retried, restarted or left, a reward
// doubled or not).
// Replaying the same inputs on the same frames gives the same positions.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Runtime.hpp"
#include "game/vehicle/CarUpgrades.hpp"

namespace game {

class CarController;

struct ReplayInput {
  float acceleration = 0, brakeReverse = 0, horizontal = 0;
  bool handBrake = false, boost = false;
  // The car's assists as the driver switched them: the brakes' anti-lock share, stability, tyre grip.
  float abs = 0;
  bool esp = false, tyreGrip = true;
  bool operator==(const ReplayInput&) const = default;
};

struct ReplayInputChange {
  std::uint32_t step = 0;  // physics steps since the recording began
  ReplayInput input;
};

struct ReplayAction {
  // The driver's reset and repair buttons act inside the frame, before its physics steps;
  // the rest happens between frames (window buttons, a scripted placement).
  enum class Kind : std::uint8_t {
    Place = 1,
    AcceptRace = 2,
    ResetHere = 3,
    Repair = 4,
    RetryRace = 5,      // after a loss
    GiveUpRace = 6,     // after a loss, the retry declined
    RestartRace = 7,    // from the pause window
    LeaveRace = 8,      // from the pause window
    DoubleReward = 9,   // the double-reward offer taken
    SingleReward = 10,  // the double-reward offer declined
  };
  static constexpr std::uint8_t LastKind = 10;
  std::uint32_t frame = 0;
  bool BetweenFrames() const { return kind != Kind::ResetHere && kind != Kind::Repair; }
  Kind kind = Kind::Place;
  glm::vec3 position{0.0f};  // Place
  glm::quat rotation{1, 0, 0, 0};
  std::int32_t raceId = 0;  // AcceptRace
};

// The time scale from a frame on (0 while paused).
struct ReplayTimeScale {
  std::uint32_t frame = 0;
  float scale = 1;
};

// What of the player's profile changes the drive: the graphics quality (a car dents
// above the lowest), the no-ads flag (the reward windows) and the checkpoints already
// completed (they are not in the city).
struct ReplayProfile {
  std::uint8_t quality = 2;
  bool haveNoAds = false;
  std::vector<std::int32_t> completedCheckPoints;
};

struct DriveReplay {
  // 1: before pauses, assists, race choices and the profile were recorded.
  static constexpr std::uint32_t Version = 2;
  // Sanity bounds on what a file may claim: an hour at 240 frames a second.
  static constexpr std::uint32_t MaxFrames = 240 * 3600;

  std::uint32_t seed = 0;
  std::int32_t carId = 0;
  CarUpgrades upgrades;
  std::int32_t raceId = 0;  // the last race accepted; 0 for a free drive
  ReplayProfile profile;
  engine::ClockState clock;  // the run's clocks when the recording began
  std::vector<float> frames;  // each frame's length in seconds
  std::vector<ReplayTimeScale> timeScales;  // changes only; 1 before the first
  std::vector<ReplayInputChange> inputs;
  std::vector<ReplayAction> actions;
  std::vector<std::uint32_t> resets;  // steps in which the driver put the car back on the road

  // False with `error` naming the file (and what is wrong) for a missing, short or bad file.
  static bool Read(const std::string& path, DriveReplay& out, std::string& error);
  bool Write(const std::string& path, std::string& error) const;

  // The input the car read at `step` (the last change at or before it).
  ReplayInput InputAt(std::uint32_t step) const;
  float TimeScaleAt(std::uint32_t frame) const;

  // An order-sensitive hash of each car's position and rotation (by member id).
  static std::uint64_t StateHash(const std::map<int, CarController*>& cars);
};

}  // namespace game
