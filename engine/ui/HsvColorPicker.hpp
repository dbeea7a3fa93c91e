#pragma once
// Picks a colour by hue, saturation and value: a saturation/value square and a
// hue bar beside it, both set by pressing or dragging.
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiPointerEvents.hpp"

namespace engine {

struct Hsv {
  float h = 0, s = 0, v = 1;  // h in 0..1
};
Color HsvToColor(const Hsv& hsv, float alpha = 1);
Hsv ColorToHsv(const Color& color);

class HsvColorPicker : public Graphic, public UiPointerHandler {
 public:
  void Visit(Archive& a) override;

  Event<const Color&> ColorChanged;
  Color PickedColor() const { return HsvToColor(_hsv); }
  const Hsv& PickedHsv() const { return _hsv; }
  // Without raising ColorChanged.
  void SetPickedColor(const Color& color) { _hsv = ColorToHsv(color); }

  void Populate(UiDrawList& list, float alpha) override;
  unsigned PointerEvents() const override { return Down | BeginDrag | Drag; }
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override { Pick(data, false); }
  void OnDrag(PointerEventData& data) override { Pick(data, false); }

 private:
  UiRect SquareRect() const;
  UiRect HueRect() const;
  void Pick(const PointerEventData& data, bool choosePart);
  Hsv _hsv{0, 1, 1};
  float _hueBarWidth = 0.14f;  // share of the width
  bool _draggingHue = false;
};

}  // namespace engine
