#pragma once
// Sizes its rectangle to an aspect ratio (width / height) inside its parent:
// fitting inside it, or covering it (pictures that must fill the screen).
#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/ui/UiLayoutController.hpp"

namespace engine {

class UiRatioFitter : public Component, public UiLayoutController {
 public:
  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(*this); }
  enum class Mode { FitInParent = 0, EnvelopeParent = 1 };
  void Visit(Archive& a) override;
  bool ArrangeChildren(RectTransform& self) override;

  float AspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio);
  // The size of that ratio for a parent of `parent` size.
  static glm::vec2 SizeFor(glm::vec2 parent, float aspectRatio, Mode mode);

 private:
  Mode _mode = Mode::EnvelopeParent;
  float _aspectRatio = 16.0f / 9.0f;
};

}  // namespace engine

STREETLINE_ENUM_NAMES(engine::UiRatioFitter::Mode, {engine::UiRatioFitter::Mode::FitInParent, "FitInParent"},
                      {engine::UiRatioFitter::Mode::EnvelopeParent, "EnvelopeParent"});
