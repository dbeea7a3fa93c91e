/*
 * Keeps a number inside a range and places a fill and a handle to match it. The pointer's position
 * becomes a fraction in SetFromPointer, and that, the arrow keys and SetRange all end in SetValue,
 * which limits the number, redraws and may raise ValueChanged. Show derives both rectangles from
 * the stored number and runs again in every LateUpdate.
 */
#include "engine/ui/UiSlider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

STREETLINE_COMPONENT(UiSlider);

void UiSlider::Visit(Archive& a) {
  Selectable::Visit(a);
  a.Field("_fillRect", _fillRect);
  a.Field("_handleRect", _handleRect);
  a.Field("_minValue", _minValue);
  a.Field("_maxValue", _maxValue);
  a.Field("_value", _value);
  a.Field("_wholeNumbers", _wholeNumbers);
  a.Field("_readOnly", _readOnly);
}

void UiSlider::Start() {
  Selectable::Start();
  Show();
}

void UiSlider::LateUpdate() { Show(); }

// A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: (5, 2)
// becomes 5..5. The value is refitted without raising the event.
void UiSlider::SetRange(float min, float max) {
  _minValue = min;
  _maxValue = std::max(min, max);
  SetValue(_value, false);
}

void UiSlider::SetValue(float value, bool notify) {
  value = std::clamp(value, _minValue, _maxValue);
  if (_wholeNumbers) value = std::round(value);
  // An unchanged value raises no event but still redraws, because SetRange may have moved its
  // fraction.
  if (value == _value) return Show();
  _value = value;
  Show();
  if (notify) ValueChanged.Raise(_value);
}

float UiSlider::NormalizedValue() const {
  return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void UiSlider::SetNormalizedValue(float t, bool notify) {
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void UiSlider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data);
}

void UiSlider::SetFromPointer(const PointerEventData& data) {
  if (_readOnly || !IsInteractable()) return;
  const auto* rect = GetComponent<RectTransform>();
  if (!rect || rect->WorldRect().width <= 0) return;
  const UiRect r = rect->WorldRect();
  // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25.
  SetNormalizedValue((data.CanvasPosition().x - r.x) / r.width);
}

bool UiSlider::OnKey(UiKey key) {
  if (_readOnly || !IsInteractable() || (key != UiKey::Left && key != UiKey::Right)) return Selectable::OnKey(key);
  const float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
  SetValue(_value + (key == UiKey::Right ? step : -step));
  // True even at either end of the range, so the press does not go on to navigation.
  return true;
}

void UiSlider::Show() {
  const float t = NormalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    fill->SetAnchors({0, 0}, {t, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
  }
  if (RectTransform* handle = _handleRect.Get()) {
    handle->SetAnchors({t, 0}, {t, 1});
    handle->SetAnchoredPosition({0, 0});
  }
}

}  // namespace engine
