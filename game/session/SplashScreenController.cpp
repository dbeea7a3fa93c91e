/*
 * Picks one of the configured pictures whenever the component is enabled and gives its sprite to
 * the image and its aspect ratio to the fitter.
 */
#include "game/session/SplashScreenController.hpp"

#include <random>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiRatioFitter.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/foundation/GameRandom.hpp"

namespace game {

STREETLINE_COMPONENT(SplashScreenController);

void SplashScreenController::Visit(engine::Archive& a) {
  a.Field("_image", _image);
  a.Field("_fitter", _fitter);
  a.Field("_items", _items);
}

void SplashScreenController::OnEnable() {
  if (_items.empty()) {
    engine::log::Error("[SplashScreenController::OnEnable] Splash screens not found, can't show splash screen");
    return;
  }
  // Both bounds are inclusive, hence size - 1; on an empty list that would wrap around, so the
  // check above must come first. Picks are independent, and the same picture may come twice in a
  // row.
  const SplashScreenData& item = _items[std::uniform_int_distribution<std::size_t>(0, _items.size() - 1)(GameRandom::Shared())];
  if (auto* image = _image.Get()) image->SetSprite(item.Sprite);
  if (auto* fitter = _fitter.Get()) fitter->SetAspectRatio(item.AspectRatio);
}

}  // namespace game
