/*
 * Paints a picture that exists only at run time into the shared UI atlas and hands back the name
 * to draw it by, or an empty string if that failed.
 */
#include "game/ui/PictureSprites.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

std::string PictureSprites::Register(const std::string& name, const engine::Image& picture) {
  if (picture.IsEmpty()) return {};
  engine::SpriteAtlas& atlas = engine::UiSystem::Get().Sprites();
  // A name already in the atlas wins, so new pixels under an old name are not painted.
  if (atlas.Find(name)) return name;
  const int w = picture.Width(), h = picture.Height();
  const bool added = atlas.Add(name, w, h, glm::vec4(0), [&picture, w, h](float x, float y) {
    // The atlas paints with y up from the bottom; pictures keep their top row first.
    const int px = std::clamp(static_cast<int>(x), 0, w - 1);
    // With h = 4, y = 0.5 reads row 3, the picture's bottom row.
    const int py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
    return picture.GetPixel(px, py);
  });
  if (!added) {
    engine::log::Warning("[PictureSprites::Register] No room in the UI atlas for '{0}' ({1}x{2})", name, w, h);
    return {};
  }
  return name;
}

}  // namespace game
