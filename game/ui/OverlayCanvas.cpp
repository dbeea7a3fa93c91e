/*
 * Builds the parts of a full-screen overlay on plain game objects: a sorted, scaled canvas, a
 * stretched cover image and an animated ring. Make prepares the root, and the two Add methods hang
 * children under the parent they are given. The ring's motion comes from a small component private
 * to this code, which tweens the fill of the image on its own object.
 */
#include "game/ui/OverlayCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {
namespace {

// Sweeps the ring's fill back and forth while it is shown.
class Spinner : public engine::Component {
 public:
  void OnEnable() override {
    auto* image = GetComponent<engine::UiImage>();
    if (!image) return;
    // The tween's callback holds a reference and checks it at every step instead of keeping a raw
    // pointer to the image.
    engine::Ref<engine::UiImage> target = image;
    engine::UiTween::Run(*this, {.duration = 0.7f, .ease = engine::Ease::InOutSine, .loops = -1, .yoyo = true},
                         [target](float t) {
                           // The fill moves between 0.08 and 0.92, so the ring is never quite
                           // empty or closed; t = 0.5 gives 0.5.
                           if (auto* i = target.Get()) i->SetFillAmount(0.08f + 0.84f * t);
                         });
  }
};

}  // namespace

// Components already present are reused, so a repeated call only changes the sort order.
void OverlayCanvas::Make(engine::GameObject& object, int sortOrder) {
  if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
  auto* canvas = object.GetComponent<engine::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::Canvas>();
  canvas->SetSortOrder(sortOrder);
  if (!object.GetComponent<engine::CanvasScaler>()) object.AddComponent<engine::CanvasScaler>();
}

engine::UiImage* OverlayCanvas::AddCover(engine::GameObject& parent, const std::string& name, const engine::Color& color) {
  engine::GameObject* cover = engine::UiFactory::CreateElement(name, parent.GetTransform());
  engine::UiFactory::Rect(*cover).Stretch();
  return engine::UiFactory::AddImage(*cover, "White", color);
}

void OverlayCanvas::AddSpinner(engine::GameObject& parent, float size) {
  engine::GameObject* spinner = engine::UiFactory::CreateElement("Spinner", parent.GetTransform(), {size, size});
  auto* image = engine::UiFactory::AddImage(*spinner, "Ring", UiStyle::Accent);
  image->SetType(engine::UiImageType::Filled);
  image->SetFillMethod(engine::UiFillMethod::Radial360);
  image->SetFillAmount(0.7f);
  // The ring does not catch pointer input.
  image->SetRaycastTarget(false);
  spinner->AddComponent<Spinner>();
}

}  // namespace game
