#pragma once

namespace game {

// What a gameplay session is started with.
class IGameplayParameters {
 public:
  virtual ~IGameplayParameters() = default;
  virtual bool TrafficEnabled() const = 0;
  virtual bool VelocityTimerEnabled() const = 0;
};

// The parameters the lobby's mode choice makes.
class RuntimeGameplayParameters : public IGameplayParameters {
 public:
  RuntimeGameplayParameters(bool trafficEnabled, bool velocityTimerEnabled)
      : _trafficEnabled(trafficEnabled), _velocityTimerEnabled(velocityTimerEnabled) {}
  bool TrafficEnabled() const override { return _trafficEnabled; }
  bool VelocityTimerEnabled() const override { return _velocityTimerEnabled; }

 private:
  bool _trafficEnabled;
  bool _velocityTimerEnabled;
};

}  // namespace game
