/*
 * Runs each fade as a routine on one shared cover: darken, call back, wait, clear, call back.
 * Fades may overlap, so _covering counts them and input is released by the last.
 */
#include "game/ui/GlobalFader.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ui/OverlayCanvas.hpp"

namespace game {

STREETLINE_COMPONENT(GlobalFader);

void GlobalFader::Visit(engine::Archive& a) {
  a.Field("_imageFader", _imageFader);
  a.Field("_fadeSeconds", _fadeSeconds);
}

void GlobalFader::OnSingletonAwake() {
  if (!_imageFader) {
    OverlayCanvas::Make(*GetGameObject(), OverlayCanvas::FaderSortOrder);
    _imageFader = OverlayCanvas::AddCover(*GetGameObject(), "Fader", engine::Color(0, 0, 0, 0));
  }
  // The cover is transparent when idle but still spans the screen, so it must let clicks through.
  _imageFader->SetRaycastTarget(false);
}

void GlobalFader::Fade(float waitSeconds, std::function<void()> faded, std::function<void()> ended) {
  StartRoutine(FadeRoutine(waitSeconds, std::move(faded), std::move(ended)));
}

engine::Routine GlobalFader::FadeRoutine(float waitSeconds, std::function<void()> faded, std::function<void()> ended) {
  engine::UiImage* image = _imageFader.Get();
  // With no cover, neither callback is called.
  if (!image) co_return;
  ++_covering;
  image->SetRaycastTarget(true);
  co_await engine::UiTween::Fade(*image, 1, {.duration = _fadeSeconds, .ease = engine::Ease::InQuad});
  // The cover is opaque here, so the caller can change what lies beneath unseen.
  if (faded) faded();
  if (waitSeconds > 0) co_await engine::WaitForSecondsRealtime{waitSeconds};
  // The callback or the wait may have seen the cover destroyed, so the reference is tested again.
  if (!_imageFader) co_return;
  co_await engine::UiTween::Fade(*_imageFader, 0, {.duration = _fadeSeconds, .ease = engine::Ease::OutQuad});
  // An overlapping fade keeps the screen blocked until the last one ends.
  if (--_covering == 0 && _imageFader) _imageFader->SetRaycastTarget(false);
  if (ended) ended();
}

}  // namespace game
