#pragma once
// The screen-covering canvases of the global overlays, above every window.
#include <string>

#include "engine/core/Color.hpp"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace game {

class OverlayCanvas {
 public:
  static constexpr int BusySortOrder = 800;
  static constexpr int LoadingSortOrder = 900;
  static constexpr int MessageSortOrder = 950;
  static constexpr int FaderSortOrder = 1000;

  // Makes `object` a root canvas scaled from 1920×1080.
  static void Make(engine::GameObject& object, int sortOrder);
  // A full-screen child image.
  static engine::UiImage* AddCover(engine::GameObject& parent, const std::string& name, const engine::Color& color);
  // A small spinning ring (a radial fill that turns) centred in `parent`.
  static void AddSpinner(engine::GameObject& parent, float size);
};

}  // namespace game
