#pragma once
// A surface of UI drawn over the 3D frame. A root canvas (none above it) covers
// the screen; higher sort orders draw on top and get pointer input first. A
// nested canvas turns drawing and input of its subtree on and off with its
// enabled flag while the objects keep running.
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {

class Canvas : public Component {
 public:
  void Visit(Archive& a) override;
  // An enabled canvas is on the UI system's list, so frames never search the scene for canvases.
  void OnEnable() override;
  void OnDisable() override;

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  bool IsRootCanvas() const;
  // Pixels per canvas unit, set by the layout pass of a root canvas.
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float scale) { _scaleFactor = scale; }

 private:
  friend class UiSystem;
  int _sortOrder = 0;
  float _scaleFactor = 1;
  std::uint64_t _firstEnabled = 0;  // keeps canvases of equal sort order in the order they appeared
};

// Scales a root canvas so a reference resolution fills the screen; `_match`
// blends between fitting the width (0) and the height (1) on a log scale.
class CanvasScaler : public Component {
 public:
  void Visit(Archive& a) override;
  float ScaleFor(float screenWidth, float screenHeight) const;
  void SetReferenceResolution(float width, float height) { _referenceWidth = width, _referenceHeight = height; }
  void SetMatch(float match) { _match = match; }

 private:
  float _referenceWidth = 1920;
  float _referenceHeight = 1080;
  float _match = 0.5f;
};

// Fades a subtree and decides whether it takes pointer input.
class UiCanvasGroup : public Component {
 public:
  void Visit(Archive& a) override;
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

 private:
  float _alpha = 1;
  bool _blocksRaycasts = true;
};

}  // namespace engine
