#pragma once
// A gauge button: on while clicked on, spending its gauge; off, it refills and
// becomes usable again once the gauge is back above its threshold.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/foundation/ReactiveParameter.hpp"

namespace game {

class ButtonController;
class CarNitroItem;
class CommonBar;
struct CustomizationData;

class ConsumableButton : public engine::Component {
 public:
  engine::Ref<ButtonController> Button;
  ReactiveParameter<bool> IsActive{false};

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { _click.Reset(); }

  void Init(float maxValue, float defaultValue, float thresholdValue, float spendPerSecond, float recoverPerSecond);
  void Restore();
  bool TrySpend();
  bool TryRecover();
  bool IsInited() const { return _isInited; }
  float Current() const { return _curValue; }

 private:
  void Subscribe();
  void UpdateBar();
  engine::Ref<CommonBar> _commonBar;
  float _curValue = 0, _maxValue = 0, _defaultValue = 0, _thresholdValue = 0;
  float _spendPerSecond = 0, _recoverPerSecond = 0;
  bool _isInited = false;
  engine::Subscription _click;
};

// Shows the nitro button only for a car with nitro fitted, and hides it through
// a race's countdown.
class NitroHandler : public engine::Component {
 public:
  bool HaveNitro = false;
  bool IsNitroEnabled = false;

  void Visit(engine::Archive& a) override;
  // `carData` is the car's nitro record (absent: no kit in the catalog).
  void Init(const CarNitroItem* carData, const CustomizationData& userData);

  // The race's events; each acts only for a car with nitro.
  void OnRacePrepare();
  void OnRaceStart();
  void OnRaceLeave();

  ConsumableButton* Button() const { return _nitroButton.Get(); }

 private:
  void ShowButton(bool shown);
  engine::Ref<ConsumableButton> _nitroButton;
};

}  // namespace game
