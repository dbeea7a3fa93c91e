#pragma once
// Fits its rectangle to the screen's safe area (notches), mirrored to both
// sides when symmetric; checked again whenever the orientation changes.
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace game {

class SafeArea : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override { Apply(); }
  void Update() override;
  // Anchors (min x, min y, max x, max y) for a safe area on a screen of width × height.
  static glm::vec4 Anchors(engine::UiRect safe, float width, float height, bool horizontalSymmetry, bool verticalSymmetry);

 private:
  void Apply();
  bool _verticalSymmetry = true;
  bool _horizontalSymmetry = true;
  int _lastOrientation = -1;
};

}  // namespace game
