#pragma once
// A value between a minimum and a maximum shown by a fill and a handle, set by
// pressing or dragging along it, or by the left and right keys while selected.
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class RectTransform;

class UiSlider : public Selectable {
 public:
  void Visit(Archive& a) override;
  void Start() override;
  void LateUpdate() override;

  Event<float> ValueChanged;
  float Value() const { return _value; }
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  void SetRange(float min, float max);

  unsigned PointerEvents() const override { return Selectable::PointerEvents() | Drag | BeginDrag; }
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override { SetFromPointer(data); }
  void OnDrag(PointerEventData& data) override { SetFromPointer(data); }
  bool OnKey(UiKey key) override;

 private:
  void SetFromPointer(const PointerEventData& data);
  void Show();
  Ref<RectTransform> _fillRect, _handleRect;
  float _minValue = 0, _maxValue = 1, _value = 0;
  bool _wholeNumbers = false;
  bool _readOnly = false;  // bars: shown but not set by the player
};

}  // namespace engine
