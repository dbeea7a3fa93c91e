/*
 * Runs a gauge that drains while its button is on and refills while it is off, and decides when
 * the nitro button is shown. NitroHandler feeds the car's numbers to Init, then Restore sets the
 * starting value and switches the button off; Update moves the gauge each frame. Until Init has
 * run, clicks, Restore and Update do nothing.
 */
#include "game/screens/hud/ConsumableButton.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/catalogs/CarNitroItem.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/ui/ButtonController.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(ConsumableButton);
STREETLINE_COMPONENT(NitroHandler);

void ConsumableButton::Visit(engine::Archive& a) {
  a.Field("Button", Button);
  a.Field("_commonBar", _commonBar);
}

void ConsumableButton::Start() { Subscribe(); }

void ConsumableButton::Subscribe() {
  // Start and Init both call this, in either order, and a handle already held makes the later call
  // return.
  if (_click) return;
  if (ButtonController* button = Button.Get())
    _click = button->Clicked.Subscribe([this] {
      if (_isInited) IsActive.SetValue(!IsActive.Value());
    });
}

void ConsumableButton::Init(float maxValue, float defaultValue, float thresholdValue, float spendPerSecond,
                            float recoverPerSecond) {
  _maxValue = maxValue;
  _defaultValue = defaultValue;
  _thresholdValue = thresholdValue;
  _spendPerSecond = spendPerSecond;
  _recoverPerSecond = recoverPerSecond;
  _isInited = true;
  Subscribe();
}

void ConsumableButton::Restore() {
  if (!_isInited) return;
  _curValue = _defaultValue;
  // Update sets interactability only while the gauge refills, so a gauge restored to its maximum
  // must be enabled here.
  if (ButtonController* button = Button.Get()) button->SetInteractable(true);
  IsActive.SetValue(false);
  UpdateBar();
}

void ConsumableButton::Update() {
  if (!_isInited) return;
  const float dt = engine::Time::DeltaTime();
  if (IsActive.Value()) {
    // The last step may take the gauge below zero: 0.1 left at 10 per second over 0.02 s gives
    // -0.1. The next frame only switches the button off, and refilling starts on the one after.
    // With a threshold of 2 the button then stays disabled until the gauge reaches 2.
    if (_curValue <= 0) IsActive.SetValue(false);
    else _curValue -= _spendPerSecond * dt;
  } else if (_curValue < _maxValue) {
    _curValue += _recoverPerSecond * dt;
    if (ButtonController* button = Button.Get()) button->SetInteractable(_curValue >= _thresholdValue);
  }
  UpdateBar();
}

// Spends one frame's worth for a caller that drives the gauge itself; IsActive and the bar are
// left alone, and an empty gauge answers false.
bool ConsumableButton::TrySpend() {
  if (_curValue <= 0) return false;
  _curValue -= _spendPerSecond * engine::Time::DeltaTime();
  return true;
}

bool ConsumableButton::TryRecover() {
  if (_curValue >= _maxValue) return false;
  _curValue += _recoverPerSecond * engine::Time::DeltaTime();
  return true;
}

void ConsumableButton::UpdateBar() {
  if (CommonBar* bar = _commonBar.Get()) bar->UpdateValue(_curValue, _maxValue);
}

void NitroHandler::Visit(engine::Archive& a) { a.Field("_nitroButton", _nitroButton); }

void NitroHandler::Init(const CarNitroItem* carData, const CustomizationData& userData) {
  HaveNitro = userData.HaveNitro;
  ConsumableButton* button = _nitroButton.Get();
  if (!HaveNitro || !carData || !button) {
    // Fitted nitro also needs a catalog record and a button; clearing HaveNitro here makes the
    // race events below do nothing.
    HaveNitro = HaveNitro && carData && button;
    ShowButton(false);
    return;
  }
  button->Init(carData->Max, carData->Value, carData->Threshold, carData->SpendPerSecond, carData->RecoverPerSecond);
  button->Restore();
  ShowButton(true);
}

void NitroHandler::OnRacePrepare() {
  if (!HaveNitro) return;
  if (ConsumableButton* button = _nitroButton.Get()) button->Restore();
  ShowButton(false);
}

void NitroHandler::OnRaceStart() {
  if (HaveNitro) ShowButton(true);
}

void NitroHandler::OnRaceLeave() {
  if (!HaveNitro) return;
  if (ConsumableButton* button = _nitroButton.Get()) button->Restore();
  ShowButton(true);
}

void NitroHandler::ShowButton(bool shown) {
  IsNitroEnabled = shown;
  if (ConsumableButton* button = _nitroButton.Get()) button->GetGameObject()->SetActive(shown);
}

}  // namespace game
