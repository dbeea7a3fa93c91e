#pragma once
// Labels that write numbers and prices into a text: a format filled with
// arguments, a price by its type, a bar's fill.
#include <string>

#include <fmt/format.h>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/data/PriceType.hpp"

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
    SetText(fmt::vformat(fmt::runtime(_format), fmt::make_format_args(args...)));
  }
  void UpdateText(const std::string& text) { SetText(text); }
  const std::string& Format() const { return _format; }
  void SetFormat(std::string format) { _format = std::move(format); }

 private:
  void SetText(const std::string& text);
  std::string _format = "{0}";
  engine::Ref<engine::UiText> _label;
};

// A price as the game shows it. The price record itself comes with the economy;
// until then callers pass its type and value.
class PriceLabel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override { _language.Reset(); }
  void SetPrice(PriceType type, int value);
  // The text for a price: icon and value, "free" for ads, the rate-us text.
  static std::string Format(PriceType type, int value);

 private:
  void Write();
  engine::Ref<engine::UiText> _label;
  PriceType _type = PriceType::None;
  int _value = 0;
  bool _hasPrice = false;
  engine::Subscription _language;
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
