/*
 * Builds a plate object with a text child and changes both later through references. Each later
 * call checks that its object is still there and otherwise does nothing or returns an empty value,
 * which also covers a default-constructed label.
 */
#include "game/screens/hud/HudLabel.hpp"

#include <glm/common.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"

namespace game {

HudLabel::HudLabel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, float fontSize, bool plate) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, size);
  engine::RectTransform& rect = engine::UiFactory::Rect(*object);
  rect.SetAnchors(anchor, anchor);
  // With the pivot in the middle the offset places the plate's centre, and FitToText grows the
  // plate evenly around it.
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(offset);
  if (plate) engine::UiFactory::AddImage(*object, "White", {0.05f, 0.06f, 0.09f, 0.62f})->SetRaycastTarget(false);
  engine::GameObject* textObject = engine::UiFactory::CreateElement(name + "Text", object->GetTransform(), size);
  // Stretching ties the text to the plate, so FitToText needs to resize the plate alone.
  engine::UiFactory::Rect(*textObject).Stretch();
  engine::UiText* text = engine::UiFactory::AddText(*textObject, "", fontSize, engine::Color::White());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRichText(true);
  text->SetBold(true);
  _object = object;
  _text = text;
}

void HudLabel::SetText(const std::string& text) {
  if (engine::UiText* t = _text.Get()) t->SetText(text);
}

void HudLabel::FitToText(glm::vec2 padding, glm::vec2 minimum) {
  engine::GameObject* o = _object.Get();
  engine::UiText* t = _text.Get();
  if (!o || !t) return;
  // The larger value is taken per axis: with padding 36 by 16 and minimum 64 by 56, a text of 100
  // by 40 gives 136 by 56, and one of 20 by 40 gives 64 by 56.
  engine::UiFactory::Rect(*o).SetSizeDelta(glm::max(t->PreferredSize() + padding, minimum));
}

std::string HudLabel::Text() const {
  engine::UiText* t = _text.Get();
  return t ? t->Text() : std::string();
}

void HudLabel::SetColor(const engine::Color& color) {
  if (engine::UiText* t = _text.Get()) t->SetColor(color);
}

void HudLabel::SetVisible(bool visible) {
  if (engine::GameObject* o = _object.Get()) o->SetActive(visible);
}

bool HudLabel::Visible() const {
  engine::GameObject* o = _object.Get();
  return o && o->ActiveSelf();
}

void HudLabel::SetScale(float scale) {
  if (engine::GameObject* o = _object.Get()) o->GetTransform().SetLocalScale({scale, scale, 1});
}

void HudLabel::SetScreenPosition(glm::vec2 pixels) {
  if (engine::GameObject* o = _object.Get()) {
    engine::RectTransform& rect = engine::UiFactory::Rect(*o);
    // Replaces the constructor's anchor with the parent's lower left corner, from which the
    // position is then counted. HudRaceUi passes canvas units here, already divided by the canvas
    // scale.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(pixels);
  }
}

}  // namespace game
