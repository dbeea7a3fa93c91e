/*
 * Animates one bar between empty and full, starting from whatever amount it shows, so a change in
 * mid-animation carries on without a jump.
 */
#include "game/ui/CarouselIndicator.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiTween.hpp"

namespace game {

STREETLINE_COMPONENT(CarouselIndicator);

void CarouselIndicator::Visit(engine::Archive& a) { a.Field("_imageForeground", _imageForeground); }

engine::UiImage* CarouselIndicator::Foreground() const { return _imageForeground.Get(); }

void CarouselIndicator::UpdateView(int direction, bool selected, float duration) {
  engine::UiImage* image = _imageForeground.Get();
  if (!image) return;
  image->SetFillOrigin(direction);
  // Two running tweens would both set the amount.
  _fill.Stop();
  // The image may be gone before the tween ends, so the callback holds a Ref and checks it at each
  // step.
  engine::Ref<engine::UiImage> target = image;
  _fill = engine::UiTween::Value(*this, image->FillAmount(), selected ? 1.0f : 0.0f,
                                 {.duration = duration, .ease = engine::Ease::OutQuad}, [target](float v) {
                                   if (auto* i = target.Get()) i->SetFillAmount(v);
                                 });
}

}  // namespace game
