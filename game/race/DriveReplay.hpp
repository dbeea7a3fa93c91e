#pragma once
// A recorded drive: what it started from (seed, car, upgrades, race) and what
// the player did: each frame's length, the pedals and steering the car read at
// each physics step (stored when they change), the driver's reset and repair
// buttons, and the few things done to the car from outside the frames (a
// scripted placement, a race accepted).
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
  bool operator==(const ReplayInput&) const = default;
};

struct ReplayInputChange {
  std::uint32_t step = 0;  // physics steps since the recording began
  ReplayInput input;
};

struct ReplayAction {
  // Placing the car and accepting a race happen between frames; the driver's reset and
  // repair buttons act inside the frame, before its physics steps.
  enum class Kind : std::uint8_t { Place = 1, AcceptRace = 2, ResetHere = 3, Repair = 4 };
  std::uint32_t frame = 0;
  bool BetweenFrames() const { return kind == Kind::Place || kind == Kind::AcceptRace; }
  Kind kind = Kind::Place;
  glm::vec3 position{0.0f};  // Place
  glm::quat rotation{1, 0, 0, 0};
  std::int32_t raceId = 0;  // AcceptRace
};

struct DriveReplay {
  static constexpr std::uint32_t Version = 1;
  // Sanity bounds on what a file may claim: an hour at 240 frames a second.
  static constexpr std::uint32_t MaxFrames = 240 * 3600;

  std::uint32_t seed = 0;
  std::int32_t carId = 0;
  CarUpgrades upgrades;
  std::int32_t raceId = 0;  // the last race accepted; 0 for a free drive
  engine::ClockState clock;  // the run's clocks when the recording began
  std::vector<float> frames;  // each frame's length in seconds
  std::vector<ReplayInputChange> inputs;
  std::vector<ReplayAction> actions;
  std::vector<std::uint32_t> resets;  // steps in which the driver put the car back on the road

  // False with `error` naming the file (and what is wrong) for a missing, short or bad file.
  static bool Read(const std::string& path, DriveReplay& out, std::string& error);
  bool Write(const std::string& path, std::string& error) const;

  // The input the car read at `step` (the last change at or before it).
  ReplayInput InputAt(std::uint32_t step) const;

  // An order-sensitive hash of each car's position and rotation (by member id).
  static std::uint64_t StateHash(const std::map<int, CarController*>& cars);
};

}  // namespace game
