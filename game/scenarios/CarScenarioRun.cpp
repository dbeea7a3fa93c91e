#include "game/scenarios/CarScenarioRun.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/scenarios/TestGround.hpp"

namespace game {
namespace {
constexpr const char* kSceneName = "VehicleProvingGround";
constexpr int kDefaultCar = 1;
}  // namespace

std::string JsonNumberOrNull(double value, int decimals) {
  return value < 0 ? std::string("null") : fmt::format("{:.{}f}", value, decimals);
}

CarScenarioRun::CarScenarioRun(ScenarioContext& context, std::string scenario, double defaultSeconds)
    : _context(context),
      _scenario(std::move(scenario)),
      _seconds(context.options.seconds > 0 ? context.options.seconds : defaultSeconds),
      _carId(context.options.carId >= 0 ? context.options.carId : kDefaultCar) {}

bool CarScenarioRun::Start() {
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(true);
  runtime.RegisterSceneBuilder(kSceneName, [](engine::Scene& scene) { TestGround::Build(scene); });
  if (!runtime.LoadScene(kSceneName) || !_context.Frame()) return false;
  _car = TestGround::SpawnCar(runtime.ActiveScene(), _carId, {0, 0.2f, -2900.0f});
  if (!_car) {
    engine::log::Error("[CarScenarioRun::Start] Scenario '{0}': car {1} cannot be spawned", _scenario, _carId);
    return false;
  }
  _car->MovementControl = &_driver;
  _car->InitializeMe();
  // Let the car settle on its springs before the clock starts.
  const double settleUntil = engine::Time::FixedNow() + 1.0;
  while (engine::Time::FixedNow() < settleUntil)
    if (!_context.Frame()) return false;
  _startTime = engine::Time::FixedNow();
  _nextTelemetry = 0;
  return true;
}

bool CarScenarioRun::Frame() { return _context.Frame(); }

double CarScenarioRun::Time() const { return engine::Time::FixedNow() - _startTime; }

void CarScenarioRun::MaybeTelemetry() {
  if (Time() + 1e-9 < _nextTelemetry) return;
  _nextTelemetry += 0.5;
  const CarController& car = *_car;
  const glm::vec3 position = car.GetTransform().Position();
  const float yawRate = car.RB() ? car.RB()->AngularVelocity().y : 0.0f;
  Print(fmt::format(
      "\"kph\":{:.2f},\"gear\":{},\"rpm\":{:.0f},\"throttle\":{:.2f},\"brake\":{:.2f},\"steer\":{:.2f},"
      "\"slide\":{:.2f},\"yaw_rate\":{:.3f},\"drift\":{},\"x\":{:.2f},\"z\":{:.2f}",
      car.SpeedInKph(), car.CurrentGear(), car.EngineRPM(), car.CurrentAcceleration(), car.CurrentBrake(),
      car.CurrentSteerAngle(), car.VelocityAngle(), yawRate, car.IsDriftNow() ? "true" : "false", position.x,
      position.z));
}

void CarScenarioRun::Print(const std::string& fields) const {
  _context.Print(fmt::format("{{\"scenario\":\"{}\",\"car\":{},\"t\":{:.2f},{}}}", _scenario, _carId, Time(), fields));
}

void CarScenarioRun::Summary(const std::string& fields) const {
  _context.Print(fmt::format("{{\"summary\":\"{}\",\"car\":{},{}}}", _scenario, _carId, fields));
}

}  // namespace game
