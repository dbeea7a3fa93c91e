/*
 * Times a car's run in the fixed steps and shows the figures on a panel it builds itself.
 * FixedUpdate watches the throttle: the step in which it goes down calls StartRun, and from then
 * on RecordStep runs in every step that has a car. Update only reads the results, for the distance
 * log and the panel text. Speeds are in km/h, distances in metres from the point where the run
 * began, and times in seconds from its start.
 */
#include "game/session/SpeedTestController.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/session/GameController.hpp"
#include "game/ui/OverlayCanvas.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/VelocityTimer.hpp"

namespace game {
namespace {

constexpr float kStandstillKph = 1.0f;
// Under the overlays, over the HUD.
constexpr int kPanelSortOrder = 700;

std::string Seconds(const std::optional<double>& s) { return s ? fmt::format("{:.2f} s", *s) : std::string("--"); }

// Where between two steps `target` was crossed, as a time.
double Crossing(double t1, float dt, float before, float after, float target) {
  const float span = after - before;
  return span > 0 ? t1 - dt + dt * double((target - before) / span) : t1;
}

}  // namespace

STREETLINE_COMPONENT(SpeedTestController);

// A mark not reached yet reads "--", and a rolling run shows words in place of its 0-100 time.
std::string SpeedRunFigures::Text() const {
  if (!started) return "SPEED TEST\nHold the throttle from a standstill to start the clock.";
  std::string marks;
  for (std::size_t i = 0; i < kDistances.size(); ++i)
    marks += fmt::format("{}{:.0f} m  {}", i ? "\n" : "", kDistances[i], Seconds(distanceSeconds[i]));
  return fmt::format("SPEED TEST\nTime  {:.2f} s   {:.0f} m\nSpeed  {:.1f} km/h\n0-100 km/h  {}\nTop speed  {:.1f} km/h\n{}", seconds,
                     metres, kph, rolling ? std::string("rolling start") : Seconds(zeroToHundred), topKph, marks);
}

void SpeedTestController::Start() {
  Car();
  BuildPanel();
}

// The car may not exist yet when Start runs, so the lookup is repeated by each caller until the
// game controller has one; then the pointer is kept.
CarController* SpeedTestController::Car() {
  if (!_currentCar)
    if (GameController* game = GameController::Instance()) _currentCar = game->CarController;
  return _currentCar;
}

void SpeedTestController::StartRun(CarController& car) {
  _startTime = engine::Time::FixedNow();
  engine::log::Error("Start timer");
  car.startTimer = true;
  _speedLimitState = true;
  _startPos = car.GetTransform().Position();
  // Clears all marks of the run before. The speed is stored at once because RecordStep, called in
  // the same step, takes it as its previous value.
  _figures = {};
  _figures.started = true;
  _figures.kph = car.SpeedInKph();
  // A car already moving at more than 1 km/h can't give a true 0-100 time, so RecordStep leaves
  // that mark empty for the whole run.
  _figures.rolling = _figures.kph > kStandstillKph;
}

void SpeedTestController::FixedUpdate() {
  CarController* car = Car();
  if (!car) return;
  const bool throttle = car->MovementControl && car->MovementControl->Acceleration() > 0;
  // Only the change from released to pressed starts a run. Lifting the throttle doesn't end it,
  // but pressing again replaces it with a new one.
  if (throttle && !_state) StartRun(*car);
  _state = throttle;
  const float speed = car->SpeedInKph();
  const double elapsed = engine::Time::FixedNow() - _startTime;
  if (VelocityTimer::AtSpeedMark(speed))
    engine::log::Error("{0:.4f} -- {1} -- {2}", speed, car->EngineRPM(), elapsed);
  // StartRun arms the flag and the first step over the limit clears it, so the limit is logged
  // once a run.
  if (speed > car->Engine.SpeedLimit() && _speedLimitState) {
    _speedLimitState = false;
    engine::log::Error("{0:.4f} -- {1} -- {2} -- limit", speed, car->EngineRPM(), elapsed);
  }
  if (_figures.started) RecordStep();
}

// Needs a car and a started run, which FixedUpdate checks before the call.
void SpeedTestController::RecordStep() {
  CarController& car = *_currentCar;
  // The values of the last step must be read before they are overwritten below, since both
  // crossings are interpolated from them.
  const float previousKph = _figures.kph, previousDistance = _figures.metres;
  const double now = engine::Time::FixedNow() - _startTime;
  const float dt = engine::Time::FixedDeltaTime;
  const float kph = car.SpeedInKph();
  // This is the straight line from the start point, not the length of the path driven; turning
  // back makes it shrink.
  const float distance = glm::length(car.GetTransform().Position() - _startPos);
  if (!_figures.rolling && !_figures.zeroToHundred && kph >= 100)
    _figures.zeroToHundred = Crossing(now, dt, previousKph, kph, 100);
  // A filled mark is never replaced, so the first crossing counts. The distances may not outnumber
  // the four slots of distanceSeconds.
  for (std::size_t i = 0; i < SpeedRunFigures::kDistances.size(); ++i)
    if (!_figures.distanceSeconds[i] && distance >= SpeedRunFigures::kDistances[i])
      _figures.distanceSeconds[i] = Crossing(now, dt, previousDistance, distance, SpeedRunFigures::kDistances[i]);
  _figures.seconds = now;
  _figures.kph = kph;
  _figures.metres = distance;
  _figures.topKph = std::max(_figures.topKph, kph);
}

void SpeedTestController::Update() {
  CarController* car = Car();
  if (!car) return;
  if (_figures.started) {
    _magnitude = glm::length(car->GetTransform().Position() - _startPos);
    // The 60 m mark matches from 59.5 to 60.5, both ends included, as 60 is the even neighbour of
    // each.
    const float rounded = std::nearbyint(_magnitude);  // halves go to the even neighbour
    const double elapsed = engine::Time::Now() - _startTime;
    if (rounded == 60) engine::log::Warning("60 meters {0}", elapsed);
    else if (rounded == 160) engine::log::Warning("160 meters {0}", elapsed);
    else if (rounded == 250) engine::log::Warning("250 meters {0}", elapsed);
    else if (rounded == 402) engine::log::Warning("402 meters {0}", elapsed);
  }
  if (_panelText) _panelText->SetText(_figures.Text());
}

// Loading the active scene again by name puts the car back and brings a new controller with empty
// figures.
void SpeedTestController::Restart() { SceneLoader::LoadScene(engine::Runtime::Get().ActiveScene().Name()); }

void SpeedTestController::BuildPanel() {
  engine::GameObject* canvas = GetGameObject()->GetScene()->CreateObject("SpeedTestPanel");
  OverlayCanvas::Make(*canvas, kPanelSortOrder);
  // On the right, below the HUD's buttons, clear of the switches and the mini map.
  engine::GameObject* panel = engine::UiFactory::CreateElement("Panel", canvas->GetTransform(), {420, 300});
  engine::RectTransform& rect = engine::UiFactory::Rect(*panel);
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetAnchoredPosition({-30, -165});
  engine::UiImage* back = engine::UiFactory::AddImage(*panel, "Rounded", UiStyle::Panel);
  back->SetType(engine::UiImageType::Sliced);
  // The label is 36 narrower and 24 lower than the panel, which leaves a margin around the text.
  engine::GameObject* label = engine::UiFactory::CreateElement("Figures", panel->GetTransform(), {384, 276});
  _panelText = engine::UiFactory::AddText(*label, _figures.Text(), 26, UiStyle::Text);
  _panelText->SetAlignment(engine::TextAnchor::UpperLeft);
}

}  // namespace game
