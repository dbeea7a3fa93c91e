#pragma once
// Drives the player's car from a replay: the recorded pedals, steering and
// assists at each physics step, the driver's resets in their steps, the reset and repair
// buttons in their frames, and each frame's recorded length for the loop to
// run. Nothing else may drive the car meanwhile.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/foundation/Lasting.hpp"
#include "game/race/DriveReplay.hpp"
#include "game/vehicle/IMovementControl.hpp"

namespace game {

class CarController;

class DrivePlayback : public engine::Component, public IMovementControl {
 public:
  // The replay the next gameplay scene plays instead of recording one.
  static inline LastingValue<std::shared_ptr<const DriveReplay>> Pending;
  // The playback running now (null when none).
  static DrivePlayback* Current();
  // The recorded length of the frame about to run, while a playback runs and has frames left.
  static std::optional<double> NextFrameSeconds();

  void Begin(CarController& car, std::shared_ptr<const DriveReplay> replay);
  const DriveReplay& Replay() const { return *_replay; }
  // The recorded frame that runs next; the actions of that frame are due before it.
  std::uint32_t NextFrame() const { return _frame; }
  bool Done() const { return !_replay || _frame >= _replay->frames.size(); }

  float Acceleration() const override { return _input.acceleration; }
  float BrakeReverse() const override { return _input.brakeReverse; }
  float Horizontal() const override { return _input.horizontal; }
  bool HandBrake() const override { return _input.handBrake; }
  bool Boost() const override { return _input.boost; }

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void BeforeStep();

  std::shared_ptr<const DriveReplay> _replay;
  engine::Ref<CarController> _car;
  ReplayInput _input;
  std::uint32_t _step = 0, _frame = 0;
  std::size_t _nextReset = 0, _nextAction = 0;
};

}  // namespace game
