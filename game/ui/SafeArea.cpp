/*
 * Converts the screen's safe area into fractions of the screen and sets them as the anchors of its
 * own rectangle, at start and again when the per-frame check sees another orientation.
 */
#include "game/ui/SafeArea.hpp"

#include <glm/vec4.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

STREETLINE_COMPONENT(SafeArea);

void SafeArea::Visit(engine::Archive& a) {
  a.Field("_verticalSymmetry", _verticalSymmetry);
  a.Field("_horizontalSymmetry", _horizontalSymmetry);
}

void SafeArea::Update() {
  if (engine::UiSystem::Get().Orientation() != _lastOrientation) Apply();
}

glm::vec4 SafeArea::Anchors(engine::UiRect s, float width, float height, bool horizontal, bool vertical) {
  // Take width 1000. A safe span of 0 to 900 has c = 100 and becomes 100 to 900, anchors 0.1 and
  // 0.9; a span of 100 to 1000 has c = 0 and ends the same through the second test.
  if (horizontal) {
    const float c = width - (s.x + s.width);
    if (s.x < c) {
      s.width -= c;
      s.x = c;
    }
    if (s.x > c) s.width -= s.x;
  }
  if (vertical) {
    const float c = height - (s.y + s.height);
    if (s.y < c) {
      s.height -= c;
      s.y = c;
    }
    if (s.y > c) s.height -= s.y;
  }
  return {s.x / width, s.y / height, (s.x + s.width) / width, (s.y + s.height) / height};
}

void SafeArea::Apply() {
  auto& ui = engine::UiSystem::Get();
  // Stored before the early return, so an object without a RectTransform does not try again every
  // frame.
  _lastOrientation = ui.Orientation();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const glm::vec2 screen = ui.ScreenSize();
  const glm::vec4 a = Anchors(ui.SafeArea(), screen.x, screen.y, _horizontalSymmetry, _verticalSymmetry);
  rect->SetAnchors({a.x, a.y}, {a.z, a.w});
}

}  // namespace game
