/*
 * Stages one car on a generated test ground and steps it frame by frame while recording telemetry
 * and plots. Start rebuilds the scene, lets the car settle and only then sets the clock and the
 * origin that later measurements use. The scenario then calls Frame in a loop, which samples the
 * plots and stops the run near the edge. Samples go to one plot for all runs and, for a named
 * phase, to a second one that EndPhase writes. Summary closes the last phase and writes the
 * overall plot.
 */
#include "game/scenarios/CarScenarioRun.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/camera/CameraController.hpp"
#include "game/camera/CameraDistanceRaycaster.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "game/scenarios/TestGround.hpp"

namespace game {
namespace {
constexpr const char* kSceneName = "VehicleProvingGround";
constexpr int kDefaultCar = 1;
constexpr float kStartLine = -TestGround::kSize / 2 + 100.0f;
constexpr float kEdgeMargin = 20.0f;  // a run ends this far from the edge, before the car falls off
}  // namespace

std::string JsonNumberOrNull(double value, int decimals) {
  return value < 0 ? std::string("null") : fmt::format("{:.{}f}", value, decimals);
}

// Seconds of zero or less mean the scenario's default, but car id 0 is a valid choice and only a
// negative id falls back to car 1.
CarScenarioRun::CarScenarioRun(ScenarioContext& context, std::string scenario, double defaultSeconds)
    : _context(context),
      _scenario(std::move(scenario)),
      _seconds(context.options.seconds > 0 ? context.options.seconds : defaultSeconds),
      _carId(context.options.carId >= 0 ? context.options.carId : kDefaultCar) {}

bool CarScenarioRun::Start(const ProvingGround& ground, const std::string& phase) {
  auto& runtime = engine::Runtime::Get();
  // Must run before _phase is replaced, since the finished plot is named after the old phase.
  EndPhase();
  _phase = phase;
  _phaseStart = 0;
  // Uses the old start time, so it has to come before the clock is reset. A first run that ends at
  // 12 s puts the next one at 13 s on the shared axis, leaving a gap of one second.
  if (_car) _plotOffset += Time() + 1.0;
  // A start that fails before the spawn leaves no pointer to the earlier car.
  _car = nullptr;
  _leftGround = false;
  _driver.Release();
  // The ground is captured by copy, so the builder doesn't depend on the caller's argument staying
  // alive.
  runtime.RegisterSceneBuilder(kSceneName, [ground](engine::Scene& scene) {
    TestGround::Build(scene, TestGround::kSize, TestGround::kCells, ground);
  });
  if (!runtime.LoadScene(kSceneName) || !_context.Frame()) return false;
  // Flat: the start line near one edge, the whole ground ahead. Graded: the middle, where the slope is.
  const float startZ = ground.grade == 0 ? kStartLine : 0.0f;
  // The slope term is zero in both cases, as either the grade or startZ is 0, so the car is placed
  // at height 0.2.
  _car = TestGround::SpawnCar(runtime.ActiveScene(), _carId, {0, 0.2f + startZ * ground.grade, startZ});
  if (!_car) {
    engine::log::Error("[CarScenarioRun::Start] Scenario '{0}': car {1} cannot be spawned", _scenario, _carId);
    return false;
  }
  // A window shows the run (and --screenshot takes its last frame); headless runs draw nothing.
  engine::GameObject* groundObject = runtime.ActiveScene().Find("Ground");
  if (auto* groundMesh = groundObject ? groundObject->GetComponent<engine::MeshCollider>() : nullptr;
      groundMesh && !runtime.Headless())
    TestGround::AddView(runtime.ActiveScene(), *groundMesh, *_car);
  // Pitches the nose up to match a slope rising towards +z: a grade of 0.1 turns the car by about
  // 5.7 degrees.
  if (ground.grade != 0)
    _car->GetTransform().SetRotation(glm::angleAxis(-std::atan(ground.grade), glm::vec3(1, 0, 0)));
  _car->MovementControl = &_driver;
  _car->InitializeMe();
  // Let the car settle on its springs before the clock starts.
  const double settleUntil = engine::Time::FixedNow() + 1.0;
  while (engine::Time::FixedNow() < settleUntil)
    if (!_context.Frame()) return false;
  // Taken after settling, so Time() starts at 0 and the drop onto the springs adds no distance.
  _startTime = engine::Time::FixedNow();
  _startPosition = _car->GetTransform().Position();
  _nextTelemetry = 0;
  return true;
}

bool CarScenarioRun::Frame() {
  // Once the car has left the ground, further calls return false without stepping the game.
  if (_leftGround || !_context.Frame()) return false;
  if (!_context.options.plot.empty()) {
    Sample(_plot, _plotOffset + Time());
    if (!_phase.empty()) Sample(_phasePlot, Time() - _phaseStart);
  }
  const glm::vec3 p = _car->GetTransform().Position();
  // The ground is square, so the larger of the two offsets from the centre decides.
  if (std::max(std::abs(p.x), std::abs(p.z)) > TestGround::kSize / 2 - kEdgeMargin) {
    _leftGround = true;
    Print("\"event\":\"left the proving ground\"");
    engine::log::Warning("[CarScenarioRun::Frame] Scenario '{0}': car {1} reached the edge of the proving ground",
                         _scenario, _carId);
    return false;
  }
  return true;
}

void CarScenarioRun::Sample(engine::SvgPlot& plot, double t) const {
  const CarController& car = *_car;
  plot.Add("speed (km/h)", "speed", t, car.SpeedInKph());
  plot.Add("engine (rpm)", "rpm", t, car.EngineRPM());
  plot.Add("gear", "gear", t, car.CurrentGear());
  plot.Add("distance from the start of the test (m)", "distance", t, glm::length(car.GetTransform().Position() - _startPosition));
  plot.Add("yaw rate (rad/s) and slide (deg / 10)", "yaw rate", t, car.RB() ? car.RB()->AngularVelocity().y : 0.0f);
  // Divided by ten to share a chart with the yaw rate: a slide of 25 degrees is drawn as 2.5.
  plot.Add("yaw rate (rad/s) and slide (deg / 10)", "slide", t, car.VelocityAngle() / 10.0f);
  static constexpr const char* kNames[] = {"front left", "front right", "rear left", "rear right"};
  // Bounded by the names as well as the wheels, so a fifth wheel would be left out rather than
  // read past the array.
  for (std::size_t i = 0; i < car.Wheels.size() && i < std::size(kNames); ++i) {
    const Wheel* wheel = car.Wheels[i].Get();
    if (!wheel) continue;
    plot.Add("forward slip (1 = grip peak)", kNames[i], t, wheel->ForwardSlipNormalized());
    plot.Add("sideways slip (1 = grip peak)", kNames[i], t, wheel->SidewaysSlipNormalized());
    // A wheel in the air has no contact to read, so its load is drawn as zero.
    plot.Add("load (N)", kNames[i], t, wheel->IsGrounded() ? wheel->GetHit().force : 0.0f);
  }
}

double CarScenarioRun::Time() const { return engine::Time::FixedNow() - _startTime; }

void CarScenarioRun::MaybeTelemetry() {
  // The tolerance keeps a rounding error just below a half-second mark from delaying the line by a
  // frame.
  if (Time() + 1e-9 < _nextTelemetry) return;
  // Steps from the planned time, not the actual one, so late frames don't shift the marks 0, 0.5,
  // 1.0.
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

// The fields are pasted in after a comma, so they must be at least one ready JSON member without
// outer braces.
void CarScenarioRun::Print(const std::string& fields) const {
  _context.Print(fmt::format("{{\"scenario\":\"{}\",\"car\":{},\"t\":{:.2f},{}}}", _scenario, _carId, Time(), fields));
}

// Borrows the player's camera for one picture. Without a camera the stage line is still produced,
// just with no change of view.
void CarScenarioRun::StageShot(const std::string& name, glm::vec3 eye, const std::string& extra) {
  auto rigs = engine::Runtime::Get().ActiveScene().FindObjectsOfType<CameraController>();
  CameraController* chase = rigs.empty() ? nullptr : rigs.front();
  engine::GameObject* camera = chase ? chase->PlayerCamera() : nullptr;
  // The rig's followers would move the camera back within the frame.
  std::vector<engine::Component*> followers;
  glm::vec3 local{0.0f};
  glm::quat turn{1, 0, 0, 0};
  if (camera) {
    followers = {chase, chase->GetComponent<CameraDistanceRaycaster>()};
    for (engine::Component* follower : followers)
      if (follower) follower->SetEnabled(false);
    // Saved in local terms, so the camera returns to its place in the rig even if the rig has
    // moved meanwhile.
    local = camera->GetTransform().LocalPosition();
    turn = camera->GetTransform().LocalRotation();
    const engine::Transform& body = _car->GetTransform();
    camera->GetTransform().SetPosition(body.TransformPoint(eye));
    camera->GetTransform().LookAt(body.TransformPoint(glm::vec3(0, 0.7f, 0)));
  }
  ScenarioDriver(_context, _scenario).Stage(name, fmt::format("\"car\":{}{}{}", _carId, extra.empty() ? "" : ",", extra));
  if (camera) {
    // The pose is put back before the followers are switched on, so they resume from where they
    // left off.
    camera->GetTransform().SetLocalPosition(local);
    camera->GetTransform().SetLocalRotation(turn);
  }
  for (engine::Component* follower : followers)
    if (follower) follower->SetEnabled(true);
}

// Drops the phase's samples so far and restarts its time at zero. The distance origin moves too,
// which also affects the overall plot's distance curve.
void CarScenarioRun::FocusPlot() {
  _phasePlot = {};
  _phaseStart = Time();
  _startPosition = _car->GetTransform().Position();
}

// Clears the phase name after writing, so a second call, from Summary or the next Start, writes
// nothing.
void CarScenarioRun::EndPhase() {
  if (_phase.empty() || _context.options.plot.empty()) return;
  std::string path = _context.options.plot;
  const std::size_t dot = path.rfind(".svg");
  // With run.svg and phase wet the file is run-wet.svg; a path without .svg gets the suffix at its
  // end.
  path.insert(dot == std::string::npos ? path.size() : dot, "-" + _phase);
  _phasePlot.Write(path, fmt::format("{} - car {} - {}", _scenario, _carId, _phase));
  _phasePlot = {};
  _phase.clear();
}

void CarScenarioRun::Summary(const std::string& fields) {
  // The last phase has no following Start to write its plot, so it is closed here.
  EndPhase();
  _context.Print(fmt::format("{{\"summary\":\"{}\",\"car\":{},{}{}}}", _scenario, _carId, fields,
                             _leftGround ? ",\"left_ground\":true" : ""));
  if (!_context.options.plot.empty())
    _plot.Write(_context.options.plot, fmt::format("{} - car {}", _scenario, _carId));
}

}  // namespace game
