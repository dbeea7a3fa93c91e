#pragma once
// The car object every gameplay system holds: its rigid body, wheels, event
// hub, speeds and slide angle, grounded and visibility state, and the resets.
// CarController adds the drivetrain on top.
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.hpp"
#include "game/vehicle/IBehaviour.hpp"
#include "game/vehicle/VehicleEvents.hpp"
#include "game/foundation/Lasting.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class IResetter;
class OverturnDetector;
class SafePointResetter;
class Wheel;

struct VehicleBounds {
  glm::vec3 center{0.0f};       // in the car's own frame
  glm::vec3 halfExtents{0.0f};
};

class VehicleController : public engine::Component {
 public:
  static constexpr float MinDriftAngle = 20;       // degrees
  static constexpr float MinDriftSpeedInKph = 20;

  // Template fields.
  std::vector<engine::Ref<Wheel>> Wheels;
  engine::Ref<engine::GameObject> COM;
  engine::Ref<engine::GameObject> FirstPersonCameraPos;

  // Whether any of the car's body meshes is on some camera; set by the renderer.
  // Without one (headless) a car is never visible.
  static inline LastingValue<std::function<bool(const VehicleController&)>> VisibilityProbe;

  VehicleController();
  ~VehicleController() override;

  void Visit(engine::Archive& a) override;

  virtual void Init();
  // The player's car after Init; race membership and customisation attach here.
  void InitializeMe();
  void InitializeBot();
  virtual void ResetOnCurrentPos();
  virtual void ResetToRoad(const glm::vec3& position, const glm::quat& rotation);
  void ResetPosition(const glm::vec3& position, const glm::quat& rotation);
  void SwitchStiffness(bool state);
  // The tyres' switch: true for their own grip, false for the drift grip.
  bool TyreGrip() const { return _tyreGrip; }

  engine::Rigidbody* RB() const { return _rb; }
  VehicleEvents& GetVehicleEvents() { return *_vehicleEvents; }
  IBehaviour* CarBehaviour() const { return _carBehaviour.get(); }
  // What puts the car back on the road (the last safe point unless replaced); set by Init.
  IResetter* Resetter() const { return _resetter; }
  // Null puts the last safe point back.
  void SetResetter(IResetter* resetter);
  OverturnDetector* Overturn() const { return _overturnDetector.get(); }
  const VehicleBounds& Bounds() const { return _bounds; }
  float Size() const { return _size; }
  float SpeedInMps() const { return _speedInMps; }
  float SpeedInKph() const { return _speedInMps * 3.6f; }
  float VelocityAngle() const { return _velocityAngle; }
  float PrevVelocityAngle() const { return _prevVelocityAngle; }
  int VehicleDirection() const;
  bool IsDriftNow() const;
  bool IsInited() const { return _isInited; }
  bool IsMyCar() const { return _isMyCar; }
  bool VehicleIsGrounded() const { return _vehicleIsGrounded; }
  bool VehicleIsVisible();

  // The signed horizontal angle (degrees) from `forward` to `velocity`, positive to the right.
  static float SignedHorizontalAngle(const glm::vec3& forward, const glm::vec3& velocity);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnDestroy() override;

 protected:
  // The vehicle part of the car's physics step; the drivetrain follows it.
  void VehicleStep();
  void SetVehicleIsGrounded(bool grounded);

 private:
  void MeasureBounds();
  engine::Routine SafePointRoutine();

  engine::Rigidbody* _rb = nullptr;
  std::unique_ptr<VehicleEvents> _vehicleEvents;
  std::unique_ptr<IBehaviour> _carBehaviour;
  std::unique_ptr<OverturnDetector> _overturnDetector;
  std::unique_ptr<SafePointResetter> _safePointResetter;
  IResetter* _resetter = nullptr;
  engine::RoutineHandle _safePointRoutine;
  VehicleBounds _bounds;
  float _size = 0;
  float _speedInMps = 0;
  float _velocityAngle = 0;
  float _prevVelocityAngle = 0;
  bool _isInited = false;
  bool _isMyCar = false;
  bool _vehicleIsGrounded = false;
  bool _tyreGrip = true;
  glm::vec3 _jumpPos{0.0f};
  double _lastCheckVisibleTime = -1e9;
  bool _vehicleIsVisible = false;
};

}  // namespace game
