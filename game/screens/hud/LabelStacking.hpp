#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.hpp"

namespace game {

// A floating tag: where it wants its centre, and half its size.
struct LabelBox {
  glm::vec2 at{0};
  glm::vec2 half{0};
};

// Where each tag goes so that none covers `keepClear` or another tag: tags are placed
// from the top of the screen down, and one that would overlap moves just under what
// it hits. A tag only ever moves down, so every tag stays under its car's side of the sky.
std::vector<glm::vec2> StackLabels(const std::vector<LabelBox>& boxes, const engine::UiRect& keepClear, float gap);

}  // namespace game
