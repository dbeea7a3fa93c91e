#pragma once
// The dashboard: gear, a bar tachometer with a mark per 1000 rpm, and the
// digital speedometer in the player's units.
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "game/data/OptionEnums.hpp"

namespace engine {
class GameObject;
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class CarController;

class GearboxView : public engine::Component {
 public:
  static constexpr const char* NeutralGear = "N";
  static constexpr const char* RearGear = "R";

  void Visit(engine::Archive& a) override;
  void Update() override;
  void Init(CarController& car) { _car = &car; }
  // "R" below 0, "N" for 0, else the number.
  static std::string GearText(int gear);

 private:
  engine::Ref<engine::UiText> _gearLabel;
  CarController* _car = nullptr;
  int _currentGear = 0;
};

class SpeedometerView : public engine::Component {
 public:
  static constexpr float UpdateDelaySeconds = 0.05f;

  void Visit(engine::Archive& a) override;
  void Update() override;
  void Init(CarController& car) { _car = &car; }
  // The speed as three or more digits, leading zeros dim and the rest bright.
  static std::string ColoredDigits(float speed, const engine::Color& disabled, const engine::Color& enabled);
  // The units option; metric until the profile is there.

 private:
  engine::Ref<engine::UiText> _unitsLabel, _speedLabel;
  engine::Color _disabledDigit{0.35f, 0.37f, 0.42f}, _enabledDigit = engine::Color::White();
  CarController* _car = nullptr;
  float _timer = 0;
};

class TachometerMark : public engine::Component {
 public:
  engine::Ref<engine::UiImage> Circle;
  void Visit(engine::Archive& a) override;
};

class TachometerView : public engine::Component {
 public:
  static constexpr float Accuracy = 1000.0f;

  void Visit(engine::Archive& a) override;
  void Update() override;
  void Init(CarController& car);
  int MarkCount() const { return _markCount; }

 private:
  engine::Ref<engine::UiImage> _foregroundImage, _whiteBackgroundImage, _redBackgroundImage;
  engine::Ref<engine::RectTransform> _markContainer;
  // The template each mark is made from (content/templates/<path>.json).
  std::string _markTemplate = "windows/HudTachometerMark";
  CarController* _car = nullptr;
  int _markCount = 0;
};

class DashboardView : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  // Gives the car to the three views, once.
  void Init(CarController& car);
  bool IsInited() const { return _isInited; }

 private:
  engine::Ref<GearboxView> _gearbox;
  engine::Ref<TachometerView> _tachometer;
  engine::Ref<SpeedometerView> _speedometer;
  bool _isInited = false;
};

}  // namespace game
