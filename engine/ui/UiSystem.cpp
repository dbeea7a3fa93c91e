/*
 * Collects input between frames, lays out the root canvases, hands events to the pointer router or
 * the selected widget, and turns the same canvases into a draw list. Input calls only append to a
 * queue; Update lays out first and then delivers it, so hits are judged against current
 * rectangles. Drawing and Raycast share one tree walk, so clips and hidden objects count the same
 * in both. Canvas coordinates are scaled and have y upward, while pointer pixels have y downward;
 * conversions use the screen height and the scale set by Layout.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiFontCache.hpp"
#include "engine/ui/UiPointerRouter.hpp"

namespace engine {
namespace {

// Held in a pointer so that Reset can destroy the system and the next Get can build a fresh one.
std::unique_ptr<UiSystem>& Instance() {
  static std::unique_ptr<UiSystem> instance;
  return instance;
}

// Walks a canvas's subtree in drawing order with the clip and alpha in force;
// `visit` gets every active object that is drawn.
template <class Visit>
void Walk(GameObject& object, UiRect clip, float alpha, bool blocks, const Visit& visit) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  // A disabled canvas hides its whole subtree, nested canvases included.
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
  if (auto* group = object.GetComponent<UiCanvasGroup>(); group && group->Enabled()) {
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. Once a group stops blocking,
    // no group below it can turn blocking back on.
    alpha *= group->Alpha();
    blocks = blocks && group->BlocksRaycasts();
  }
  // Visited before the mask is applied, so a mask clips the object's descendants but not the
  // object itself.
  visit(object, clip, alpha, blocks);
  if (auto* mask = object.GetComponent<UiRectMask>(); mask && mask->Enabled()) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
      const glm::vec4 p = mask->Padding();
      const UiRect r = rect->WorldRect();
      // Padding runs left, bottom, right, top: a 100 wide rectangle with x 10 and z 20 leaves 70.
      // Intersecting with the inherited clip makes nested masks add up.
      clip = clip.Intersect({r.x + p.x, r.y + p.y, r.width - p.x - p.z, r.height - p.y - p.w});
    }
  }
  for (Transform* child : object.GetTransform().Children()) Walk(*child->GetGameObject(), clip, alpha, blocks, visit);
}

constexpr UiRect kNoClip{-1e7f, -1e7f, 2e7f, 2e7f};

}  // namespace

struct UiSystem::QueuedInput {
  enum class Kind { Down, Move, Up, Scroll, Key, Text } kind;
  int pointerId = -1;
  glm::vec2 pixel{0, 0};
  glm::vec2 delta{0, 0};
  UiKey key = UiKey::Submit;
  std::string text;
};

UiSystem& UiSystem::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new UiSystem());
  return *instance;
}

void UiSystem::Reset() { Instance().reset(); }

// A headless run lays the UI out and reads its texts, but draws none of it.
UiSystem::UiSystem()
    : _sprites(std::make_unique<SpriteAtlas>(!Runtime::Get().Headless())),
      _fonts(std::make_unique<UiFontCache>(!Runtime::Get().Headless())),
      _pointers(std::make_unique<UiPointerRouter>()) {}

// Defined here because the types behind the unique_ptr members and the queue are incomplete in the
// header.
UiSystem::~UiSystem() = default;

void UiSystem::SetScreen(int width, int height) {
  _screenWidth = std::max(1, width);
  _screenHeight = std::max(1, height);
}

UiRect UiSystem::SafeArea() const {
  return _safeArea.value_or(UiRect{0, 0, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)});
}

void UiSystem::PointerDown(int id, glm::vec2 pixel) { _queue.push_back({QueuedInput::Kind::Down, id, pixel}); }
void UiSystem::PointerMove(int id, glm::vec2 pixel) { _queue.push_back({QueuedInput::Kind::Move, id, pixel}); }
void UiSystem::PointerUp(int id, glm::vec2 pixel) { _queue.push_back({QueuedInput::Kind::Up, id, pixel}); }
void UiSystem::Scroll(glm::vec2 pixel, glm::vec2 delta) {
  _queue.push_back({QueuedInput::Kind::Scroll, -1, pixel, delta});
}
void UiSystem::Key(UiKey key) {
  QueuedInput input{QueuedInput::Kind::Key};
  input.key = key;
  _queue.push_back(std::move(input));
}
void UiSystem::TextInput(std::string utf8) {
  QueuedInput input{QueuedInput::Kind::Text};
  input.text = std::move(utf8);
  _queue.push_back(std::move(input));
}

// Covers keys delivered by the latest Update, including those a widget consumed; during delivery
// it knows only the keys handled so far.
bool UiSystem::KeyWentDown(UiKey key) const {
  return std::find(_keysThisFrame.begin(), _keysThisFrame.end(), key) != _keysThisFrame.end();
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) != _canvases.end()) return;
  // The number is given once and kept through RemoveCanvas, so a canvas enabled again returns to
  // its old place: with 1, 2 and 3, canvas 2 goes back between the others. Zero means not numbered
  // yet.
  if (canvas._firstEnabled == 0) canvas._firstEnabled = ++_canvasesSeen;
  const auto at = std::upper_bound(_canvases.begin(), _canvases.end(), canvas._firstEnabled,
                                   [](std::uint64_t order, const Canvas* c) { return order < c->_firstEnabled; });
  _canvases.insert(at, &canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  auto& runtime = Runtime::Get();
  for (const Scene* scene : {&runtime.PersistentScene(), &runtime.ActiveScene()})
    for (Canvas* canvas : _canvases) {
      const GameObject* object = canvas->GetGameObject();
      if (object->GetScene() == scene && !canvas->IsDestroying() && !object->IsDestroying() && canvas->IsRootCanvas())
        out.push_back(canvas);
    }
  // The sort is stable, so among canvases of equal order the persistent scene's stay below the
  // active scene's, and within a scene the order of first enabling holds.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return out;
}

float UiSystem::ScaleOf(const Component& component) const {
  Canvas* root = nullptr;
  // Climbs to the top without stopping, so the outermost canvas wins over nested ones.
  for (const Transform* t = &component.GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject()->GetComponent<Canvas>()) root = canvas;
  return root ? root->ScaleFactor() : 1.0f;
}

glm::vec2 UiSystem::CentrePixel(const RectTransform& rect) const {
  const float scale = ScaleOf(rect);
  const glm::vec2 centre = rect.WorldRect().Center();
  // On a 720 high screen at scale 2, centre (100, 50) becomes pixel (200, 620).
  return {centre.x * scale, static_cast<float>(_screenHeight) - centre.y * scale};
}

bool UiSystem::PointerReaches(const GameObject& object, glm::vec2 pixel) {
  const auto hit = Raycast(pixel);
  if (!hit || !hit->graphic) return false;
  for (const Transform* at = &hit->graphic->GetTransform(); at; at = at->Parent())
    if (at->GetGameObject() == &object) return true;
  return false;
}

void UiSystem::Layout() {
  for (Canvas* canvas : RootCanvases()) {
    auto* rect = canvas->GetComponent<RectTransform>();
    if (!rect) rect = canvas->GetGameObject()->AddComponent<RectTransform>();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFor(static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)) : 1.0f;
    canvas->SetScaleFactor(scale);
    _rectsLaidOut += rect->RefreshAsRoot(glm::vec2(_screenWidth, _screenHeight) / scale);
  }
}

void UiSystem::Update() {
  _fonts->BeginFrame();
  _keysThisFrame.clear();
  Layout();
  // Handlers may queue more input (emulated buttons); that waits for the next frame.
  std::vector<QueuedInput> queue = std::move(_queue);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers add
  // to it.
  _queue.clear();
  for (const QueuedInput& input : queue) Deliver(input);
}

void UiSystem::Deliver(const QueuedInput& input) {
  switch (input.kind) {
    case QueuedInput::Kind::Down:
      _focusRingShown = false;
      return _pointers->Down(input.pointerId, input.pixel);
    case QueuedInput::Kind::Move:
      _focusRingShown = false;
      return _pointers->Move(input.pointerId, input.pixel);
    case QueuedInput::Kind::Up: return _pointers->Up(input.pointerId, input.pixel);
    case QueuedInput::Kind::Scroll: return _pointers->ScrollAt(input.pixel, input.delta);
    case QueuedInput::Kind::Text:
      if (Selectable* selected = Selected()) selected->OnTextInput(input.text);
      return;
    case QueuedInput::Kind::Key:
      // Recorded before anyone handles it, so KeyWentDown is already true inside OnKey.
      _keysThisFrame.push_back(input.key);
      if (Selectable* selected = Selected(); selected && selected->OnKey(input.key)) return;
      // While text is being typed, a key the widget did not take must not move the selection.
      if (_textFocus) return;
      Selectable::Navigate(input.key);
      _focusRingShown = Selected() != nullptr;
      return;
  }
}

void UiSystem::BuildDrawList(UiDrawList& list) {
  Layout();  // what changed since Update shows in this frame
  list.Clear();
  for (Canvas* canvas : RootCanvases()) {
    list.SetCanvas(canvas->ScaleFactor(), static_cast<float>(_screenHeight));
    Walk(*canvas->GetGameObject(), kNoClip, 1.0f, true, [&](GameObject& object, const UiRect& clip, float alpha, bool) {
      for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled() || !graphic->Rect()) continue;
        list.SetClip(clip);
        graphic->Populate(list, alpha);
      }
    });
  }
  // Comes last so that the frame lies over the canvases. It sets its own scale and clip, as the
  // list still holds those used before it.
  AddFocusRing(list);
}

void UiSystem::AddFocusRing(UiDrawList& list) {
  Selectable* selected = Selected();
  const auto* rect = selected ? selected->GetComponent<RectTransform>() : nullptr;
  if (!_focusRingShown || !rect || !selected->IsReachable()) return;
  // A frame around the widget the keys or the pad act on; the mouse hides it again.
  list.SetCanvas(ScaleOf(*selected), static_cast<float>(_screenHeight));
  list.SetClip(kNoClip);
  const UiRect r = rect->WorldRect();
  constexpr float kGap = 5, kWidth = 6;
  // The frame starts 11 units outside the widget, so a 100 wide widget gets a 122 wide frame.
  const float left = r.x - kGap - kWidth, bottom = r.y - kGap - kWidth;
  const float width = r.width + 2 * (kGap + kWidth), height = r.height + 2 * (kGap + kWidth);
  const Sprite& white = _sprites->White();
  // Both corners use the middle of the white sprite, so the bars do not sample its edges.
  const glm::vec2 uv = (white.uvMin + white.uvMax) * 0.5f;
  for (const UiRect& bar : {UiRect{left, bottom, width, kWidth}, UiRect{left, bottom + height - kWidth, width, kWidth},
                            UiRect{left, bottom, kWidth, height}, UiRect{left + width - kWidth, bottom, kWidth, height}})
    list.AddRect(UiTexture::Sprites, bar, uv, uv, _focusRingColor);
}

std::optional<UiSystem::Hit> UiSystem::Raycast(glm::vec2 pixel) {
  const auto canvases = RootCanvases();
  // Canvases are tried from the front, the reverse of drawing order; within one, later hits
  // replace earlier ones because later graphics are drawn on top. A canvas without a hit lets the
  // search go on to the one behind.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const float scale = canvas->ScaleFactor();
    const glm::vec2 point{pixel.x / scale, (static_cast<float>(_screenHeight) - pixel.y) / scale};
    Graphic* top = nullptr;
    Walk(*canvas->GetGameObject(), kNoClip, 1.0f, true, [&](GameObject& object, const UiRect& clip, float, bool blocks) {
      if (!blocks || !clip.Contains(point)) return;
      for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled() && graphic->RaycastTarget() && graphic->HitTest(point)) top = graphic;
    });
    if (top) return Hit{top, canvas};
  }
  return std::nullopt;
}

Selectable* UiSystem::Selected() const { return _selected.Get(); }

void UiSystem::Select(Selectable* selectable) {
  Selectable* previous = _selected.Get();
  if (previous == selectable) return;
  // Stored before the callbacks, so OnDeselect and OnSelect already see the new selection. Null
  // clears it, and selecting the same widget again runs neither callback.
  _selected = selectable;
  if (previous) previous->OnDeselect();
  if (selectable) selectable->OnSelect();
}

}  // namespace engine
