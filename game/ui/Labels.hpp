#pragma once
// Labels that write numbers and prices into a text: a format filled with
// arguments, a price by its type, a bar's fill.
#include <string>

#include <fmt/format.h>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/data/IPriceable.hpp"
#include "game/data/OptionEnums.hpp"

namespace engine {
class UiSlider;
class UiText;
}  // namespace engine

namespace game {

class FormattedLabel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  template <class... A>
  void UpdateText(const A&... args) {
    SetFormatted(fmt::make_format_args(args...));
  }
  void UpdateText(const std::string& text) { SetText(text); }
  const std::string& Format() const { return _format; }
  void SetFormat(std::string format) { _format = std::move(format); }

 private:
  void SetText(const std::string& text);
  // A format that does not fit its arguments shows as written (and is logged).
  void SetFormatted(fmt::format_args args);
  std::string _format = "{0}";
  engine::Ref<engine::UiText> _label;
};

// A price as the game shows it, written again when the language changes.
class PriceLabel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override { _language.Reset(); }
  void SetPrice(const CommonPrice& priceable);
  template <IPriceable P>
  void SetPrice(const P& priceable) {
    SetPrice(CommonPrice::From(priceable));
  }
  // The text for a price: icon and value, "free" for ads, the rate-us text.
  static std::string Format(PriceType type, int value);

 private:
  void Write();
  engine::Ref<engine::UiText> _label;
  CommonPrice _currentPriceable;
  bool _hasPrice = false;
  engine::Subscription _language;
};

// Metres in the player's units, "{0:0}{1}": "1500m", "1640yd".
class DistanceLabel : public engine::Component {
 public:
  float Value = 0;
  UnitsSystem System = UnitsSystem::Metric;

  void Visit(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override { _units.Reset(); }
  // In the units of the player's options.
  void SetDistance(float metres);
  void UpdateLabel(float metres, UnitsSystem system);
  static std::string Format(float metres, UnitsSystem system);

 private:
  engine::Ref<engine::UiText> _label;
  engine::Subscription _units;
};

class CommonBar : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void UpdateValue(float value, float max);

 private:
  engine::Ref<engine::UiSlider> _slider;
};

class DifferentialBar : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void UpdateValue(float current, float next, float max);

 private:
  engine::Ref<engine::UiSlider> _currentSlider, _newSlider;
};

}  // namespace game
