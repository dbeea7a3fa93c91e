/*
 * Shows a car's gear, speed and engine revs. DashboardView hands the same car to three views once,
 * and each then polls it in its own Update; a view without a car draws nothing. The gear label is
 * rewritten only on a change, the speed on a short timer, and the rev bar every frame. The views
 * keep a plain pointer and do not own the car.
 */
#include "game/screens/hud/DashboardView.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(GearboxView);
STREETLINE_COMPONENT(SpeedometerView);
STREETLINE_COMPONENT(TachometerMark);
STREETLINE_COMPONENT(TachometerView);
STREETLINE_COMPONENT(DashboardView);

void GearboxView::Visit(engine::Archive& a) { a.Field("_gearLabel", _gearLabel); }

std::string GearboxView::GearText(int gear) {
  if (gear < 0) return RearGear;
  if (gear == 0) return NeutralGear;
  return std::to_string(gear);
}

void GearboxView::Update() {
  if (!_car) return;
  // A shift in progress counts as gear 0, so going from 2 to 3 shows 2, N, 3. The stored gear
  // starts at 0, so the label keeps its template text until another gear comes up.
  const int gear = _car->InChangeGear() ? 0 : _car->CurrentGear();
  if (gear == _currentGear) return;
  _currentGear = gear;
  if (engine::UiText* label = _gearLabel.Get()) label->SetText(GearText(gear));
}

void SpeedometerView::Visit(engine::Archive& a) {
  a.Field("_unitsLabel", _unitsLabel);
  a.Field("_speedLabel", _speedLabel);
  a.Field("_disabledDigit", _disabledDigit);
  a.Field("_enabledDigit", _enabledDigit);
}

std::string SpeedometerView::ColoredDigits(float speed, const engine::Color& disabled, const engine::Color& enabled) {
  // Rounds to a whole number and pads to three places: 5 becomes 005 with two dim zeros, while 105
  // is all bright because its zero follows a 1. At 0 all three digits are dim.
  const std::string digits = fmt::format("{:03d}", static_cast<long>(std::lround(speed)));
  const std::string dim = disabled.ToHtml().substr(0, 7), bright = enabled.ToHtml().substr(0, 7);
  std::string text;
  bool leading = true;
  for (char c : digits) {
    if (c != '0') leading = false;
    text += fmt::format("<color={0}>{1}</color>", leading ? dim : bright, c);
  }
  return text;
}

void SpeedometerView::Update() {
  if (!_car) return;
  // The frame that runs the timer out still returns, and the labels are refreshed on the next one.
  // This spares rebuilding the coloured text each frame.
  if (_timer > 0) {
    _timer -= engine::Time::DeltaTime();
    return;
  }
  const UnitValue speed = UnitsConverters::MpsToKph(UnitsConverters::CurrentUnits(), _car->SpeedInMps());
  if (engine::UiText* units = _unitsLabel.Get()) units->SetText(LocalizationController::Get(speed.LabelKey));
  if (engine::UiText* label = _speedLabel.Get()) label->SetText(ColoredDigits(speed.Value, _disabledDigit, _enabledDigit));
  _timer = UpdateDelaySeconds;
}

void TachometerMark::Visit(engine::Archive& a) { a.Field("Circle", Circle); }

void TachometerView::Visit(engine::Archive& a) {
  a.Field("_foregroundImage", _foregroundImage);
  a.Field("_whiteBackgroundImage", _whiteBackgroundImage);
  a.Field("_redBackgroundImage", _redBackgroundImage);
  a.Field("_markContainer", _markContainer);
  a.Field("_markTemplate", _markTemplate);
}

void TachometerView::Init(CarController& car) {
  _car = &car;
  const float maxRpm = car.MaxRPM();
  if (maxRpm <= 0) return;
  // White covers the revs up to the shift point and red the rest: 6000 of 8000 rpm gives 0.75 and
  // 0.25.
  const float normal = car.Engine.RPMToNextGear / maxRpm;
  if (engine::UiImage* white = _whiteBackgroundImage.Get()) white->SetFillAmount(normal);
  if (engine::UiImage* red = _redBackgroundImage.Get()) red->SetFillAmount(1 - normal);

  const float marks = maxRpm / Accuracy;
  _markCount = static_cast<int>(marks);
  engine::RectTransform* container = _markContainer.Get();
  if (!container || _markCount <= 0) return;
  // The container ends at the last whole thousand.
  // Its template gives it a fixed width (equal x anchors).
  const glm::vec2 size = container->SizeDelta();
  // At 7600 rpm marks is 7.6 and the count 7, so a width of 380 becomes 350 and mark i stands at
  // i/7 of it. A second run would shrink the width again and add more marks; the once-only guard
  // in DashboardView prevents that.
  container->SetSizeDelta({size.x / marks * static_cast<float>(_markCount), size.y});
  engine::Scene& scene = *GetGameObject()->GetScene();
  for (int i = 1; i <= _markCount; ++i) {
    engine::GameObject* object = engine::Resources::Instantiate(_markTemplate, scene, &container->GetTransform());
    TachometerMark* mark = object ? object->GetComponent<TachometerMark>() : nullptr;
    // Later copies would come from the same template, so the first failure ends the loop, and the
    // unusable copy is destroyed.
    if (!mark) {
      engine::log::Error("[TachometerView::Init] Template '{0}' has no TachometerMark", _markTemplate);
      if (object) engine::Destroy(object);
      return;
    }
    object->SetName(fmt::format("Mark_{0}", i));
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      const float x = static_cast<float>(i) / static_cast<float>(_markCount);
      // Equal x anchors pin the mark at its fraction of the width, and 0 to 1 in y ties it to the
      // container's full height.
      rect->SetAnchors({x, 0}, {x, 1});
      rect->SetAnchoredPosition({0, 0});
    }
    if (auto* label = object->GetComponentInChildren<engine::UiText>()) label->SetText(std::to_string(i));
    object->SetActive(true);
    // The last whole thousand within 500 rpm of the maximum: no circle there.
    if (i == _markCount && marks - static_cast<float>(_markCount) < 0.5f)
      if (engine::UiImage* circle = mark->Circle.Get()) circle->GetGameObject()->SetActive(false);
  }
}

void TachometerView::Update() {
  // Init keeps the car even when its maximum is not positive, so the division needs its own check
  // here.
  if (!_car || _car->MaxRPM() <= 0) return;
  if (engine::UiImage* bar = _foregroundImage.Get()) bar->SetFillAmount(_car->EngineRPM() / _car->MaxRPM());
}

void DashboardView::Visit(engine::Archive& a) {
  a.Field("_gearbox", _gearbox);
  a.Field("_tachometer", _tachometer);
  a.Field("_speedometer", _speedometer);
}

void DashboardView::Init(CarController& car) {
  if (_isInited) return;
  if (GearboxView* gearbox = _gearbox.Get()) gearbox->Init(car);
  if (TachometerView* tachometer = _tachometer.Get()) tachometer->Init(car);
  if (SpeedometerView* speedometer = _speedometer.Get()) speedometer->Init(car);
  _isInited = true;
}

}  // namespace game
