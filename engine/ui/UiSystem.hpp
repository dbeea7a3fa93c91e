#pragma once
// The UI of every loaded scene: screen size and safe area, the root canvases,
// the per-frame layout, pointer and key input, the selected widget and the
// shared sprite and glyph textures. One per process, like the runtime.
//
// Each frame the platform layer feeds input (any time), calls Update() before
// the runtime's frame (layout, then the queued input is delivered), and after
// the 3D frame calls BuildDrawList() and draws it (UiGlRenderer).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
class SpriteAtlas;
class UiFontCache;
class UiPointerRouter;

enum class UiKey { Up, Down, Left, Right, Submit, Cancel, Backspace, Delete, Tab };

class UiSystem {
 public:
  static UiSystem& Get();
  // Drops all state (tests, shutdown).
  static void Reset();
  ~UiSystem();

  void SetScreen(int width, int height);
  glm::vec2 ScreenSize() const { return {_screenWidth, _screenHeight}; }
  // Pixels with a bottom-left origin; the whole screen unless the platform says otherwise.
  void SetSafeArea(const UiRect& area) { _safeArea = area; }
  UiRect SafeArea() const;
  // 0 landscape, 1 portrait.
  int Orientation() const { return _screenHeight > _screenWidth ? 1 : 0; }

  // Input in pixels with a top-left origin; delivered by the next Update.
  void PointerDown(int pointerId, glm::vec2 pixel);
  void PointerMove(int pointerId, glm::vec2 pixel);
  void PointerUp(int pointerId, glm::vec2 pixel);
  void Scroll(glm::vec2 pixel, glm::vec2 delta);
  void Key(UiKey key);
  void TextInput(std::string utf8);
  // Whether the key went down in this frame's input.
  bool KeyWentDown(UiKey key) const;

  void Update();
  // Lays out what changed since the last pass (everything after a screen change).
  void Layout();
  // Rectangles the passes have walked so far: a pass over a still UI adds nothing.
  std::uint64_t RectsLaidOut() const { return _rectsLaidOut; }
  void BuildDrawList(UiDrawList& list);

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // root canvas
  };
  // Topmost raycast target under the pixel, masks and hidden canvases respected.
  std::optional<Hit> Raycast(glm::vec2 pixel);
  // Root canvases of the loaded scenes in drawing order (lowest sort order first).
  std::vector<Canvas*> RootCanvases() const;
  // Canvases enter on OnEnable and leave on OnDisable.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Pixels per canvas unit for a UI element.
  float ScaleOf(const Component& component) const;
  // The screen pixel (top-left origin, as pointer input uses) at the middle of a UI element.
  glm::vec2 CentrePixel(const RectTransform& rect) const;
  // Whether a pointer at the pixel lands on the object or inside it (nothing covers it there).
  bool PointerReaches(const GameObject& object, glm::vec2 pixel);

  Selectable* Selected() const;
  void Select(Selectable* selectable);
  // Whether a widget takes typed text now (then keys go to it, not to navigation).
  bool TextFocus() const { return _textFocus; }
  // The frame drawn around the selected widget after a key or pad moved the selection.
  bool FocusRingShown() const { return _focusRingShown; }
  void SetFocusRingColor(const Color& color) { _focusRingColor = color; }
  void SetTextFocus(bool focus) { _textFocus = focus; }

  SpriteAtlas& Sprites() { return *_sprites; }
  UiFontCache& Fonts() { return *_fonts; }
  UiPointerRouter& Pointers() { return *_pointers; }

 private:
  UiSystem();
  struct QueuedInput;
  void Deliver(const QueuedInput& input);
  void AddFocusRing(UiDrawList& list);

  int _screenWidth = 1280, _screenHeight = 720;
  std::optional<UiRect> _safeArea;
  std::unique_ptr<SpriteAtlas> _sprites;
  std::unique_ptr<UiFontCache> _fonts;
  std::unique_ptr<UiPointerRouter> _pointers;
  std::vector<QueuedInput> _queue;
  std::vector<UiKey> _keysThisFrame;
  Ref<Selectable> _selected;
  std::vector<Canvas*> _canvases;  // enabled ones, in the order they first appeared
  std::uint64_t _canvasesSeen = 0;
  std::uint64_t _rectsLaidOut = 0;
  bool _textFocus = false;
  bool _focusRingShown = false;
  Color _focusRingColor{1, 1, 1, 0.9f};
};

}  // namespace engine
