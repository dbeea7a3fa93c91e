/*
 * Turns values into texts and slider fills. The text labels find the UiText on their own object at
 * the first write if none is known yet, so they can be written before Start. PriceLabel and
 * DistanceLabel also keep their last value, which lets a change of language or of units write it
 * again without the caller.
 */
#include "game/ui/Labels.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/data/TextAtlasNames.hpp"

namespace game {

STREETLINE_COMPONENT(FormattedLabel);
STREETLINE_COMPONENT(PriceLabel);
STREETLINE_COMPONENT(CommonBar);
STREETLINE_COMPONENT(DifferentialBar);
STREETLINE_COMPONENT(DistanceLabel);

void FormattedLabel::Visit(engine::Archive& a) { a.Field("_format", _format); }

void FormattedLabel::SetFormatted(fmt::format_args args) {
  try {
    // The format is data, so a placeholder that does not fit the arguments shows up only here, as
    // an exception. The raw format is then displayed and the error logged.
    SetText(fmt::vformat(_format, args));
  } catch (const fmt::format_error& error) {
    engine::log::Error("[FormattedLabel::UpdateText] Format '{0}' of {1}: {2}", _format, Name(), error.what());
    SetText(_format);
  }
}

void FormattedLabel::SetText(const std::string& text) {
  if (!_label) _label = GetComponent<engine::UiText>();
  if (engine::UiText* label = _label.Get()) label->SetText(text);
}

void PriceLabel::Visit(engine::Archive& a) { a.Field("_label", _label); }

void PriceLabel::Start() {
  _language = LocalizationController::Language().Changed.Subscribe([this](const std::string&) {
    // Before the first SetPrice there is nothing to write, and the label keeps the text it has.
    if (_hasPrice) Write();
  });
}

void PriceLabel::SetPrice(const CommonPrice& priceable) {
  _currentPriceable = priceable;
  _hasPrice = true;
  Write();
}

std::string PriceLabel::Format(PriceType type, int value) {
  switch (type) {
    case PriceType::Soft: return fmt::format("{0} {1}", TextAtlasNames::Soft, value);
    case PriceType::Hard: return fmt::format("{0} {1}", TextAtlasNames::Hard, value);
    // The value is ignored here and for RateUs: neither shows a number.
    case PriceType::Ads: return std::string(TextAtlasNames::Ads) + " " + LocalizationController::Get("ui.free");
    case PriceType::RateUs: return LocalizationController::Get("ui.rateUs");
    // Other types give an empty text, which clears the label.
    default: return {};
  }
}

void PriceLabel::Write() {
  if (!_label) _label = GetComponent<engine::UiText>();
  if (engine::UiText* label = _label.Get()) label->SetText(Format(_currentPriceable.PriceType, _currentPriceable.PriceValue));
}

void CommonBar::Visit(engine::Archive& a) { a.Field("_slider", _slider); }

void CommonBar::UpdateValue(float value, float max) {
  // A maximum of zero or less gives an empty bar instead of a division by zero. 30 of 120 fills a
  // quarter; a value above the maximum is passed on above 1.
  if (engine::UiSlider* slider = _slider.Get()) slider->SetNormalizedValue(max > 0 ? value / max : 0, false);
}

void DifferentialBar::Visit(engine::Archive& a) {
  a.Field("_currentSlider", _currentSlider);
  a.Field("_newSlider", _newSlider);
}

void DifferentialBar::UpdateValue(float current, float next, float max) {
  // Both sliders share one scale, so their fills can be compared: with a maximum of 120, 60 and 90
  // give 0.5 and 0.75.
  const float scale = max > 0 ? 1 / max : 0;
  if (engine::UiSlider* slider = _currentSlider.Get()) slider->SetNormalizedValue(current * scale, false);
  if (engine::UiSlider* slider = _newSlider.Get()) slider->SetNormalizedValue(next * scale, false);
}

void DistanceLabel::Visit(engine::Archive& a) { a.Field("_label", _label); }

void DistanceLabel::OnEnable() {
  // The handler starts again from Value, which is kept in metres, so switching units back and
  // forth adds no rounding error.
  _units = UserOptions::Instance().UnitsSystem().Changed.Subscribe(
      [this](const UnitsSystem& system) { UpdateLabel(Value, system); });
}

void DistanceLabel::SetDistance(float metres) { UpdateLabel(metres, UserOptions::Instance().UnitsSystem().Value()); }

void DistanceLabel::UpdateLabel(float metres, UnitsSystem system) {
  // Stored before the label is looked up, so the distance is kept even if there is no label to
  // write to.
  Value = metres;
  System = system;
  if (!_label) _label = GetComponent<engine::UiText>();
  if (engine::UiText* label = _label.Get()) label->SetText(Format(metres, system));
}

std::string DistanceLabel::Format(float metres, UnitsSystem system) {
  // The number and its unit's key come from one conversion, so they match. The number is rounded
  // to a whole one and the unit follows without a space: 349.6 is written as 350.
  const UnitValue shown = UnitsConverters::MToM(system, metres);
  return fmt::format("{0:.0f}{1}", shown.Value, LocalizationController::Get(shown.LabelKey));
}

}  // namespace game
