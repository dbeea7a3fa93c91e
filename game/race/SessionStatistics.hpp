#pragma once
// What the player's car covers while it exists: the distance driven, drifted
// and jumped (for the pause window). A drift of more than 5 m shows a live
// counter and pays half a coin per metre when it ends.
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"

namespace game {

class RaceUi;
class VehicleController;

class SessionStatistics {
 public:
  static constexpr int DriveFramesInterval = 50;
  static constexpr float DriftDistanceThreshold = 5.0f;
  static constexpr float DriftDelayBetweenReset = 3.0f;
  static constexpr int DriftFramesInterval = 5;

  explicit SessionStatistics(VehicleController& vehicle);

  void Update();
  void Release() { _landing.Reset(); }

  float DriveProgressM() const { return _driveProgressM; }
  float DriftProgressM() const { return _driftProgressM; }
  float JumpProgressM() const { return _jumpProgressM; }
  bool DriftOpen() const { return _alreadyIn; }

 private:
  void SampleDrive();
  void SampleDrift();
  void CloseDrift();
  RaceUi& Ui() const;

  VehicleController* _vehicleController;
  float _driveProgressM = 0, _driftProgressM = 0, _jumpProgressM = 0;
  glm::vec3 _drivePreviousPos{0.0f}, _driftPreviousPos{0.0f};
  float _currentProgress = 0;
  bool _alreadyIn = false;
  engine::Subscription _landing;
};

}  // namespace game
