/*
 * Creates the button and caption elements that the options panels use for rows built in code. Both
 * start with empty text, which the caller sets through the returned pointers.
 */
#include "game/screens/options/OptionsRowFactory.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

OptionsRow OptionsRowFactory::Button(engine::Transform& parent, const std::string& name, float width, float height) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, {width, height});
  engine::UiImage* image = engine::UiFactory::AddImage(*object, "Rounded", engine::Color(0.165f, 0.184f, 0.231f, 1));
  // Sliced drawing keeps the rounded corners at their size whatever the button's width and height.
  image->SetType(engine::UiImageType::Sliced);
  OptionsRow row;
  row.Button = object->AddComponent<engine::UiButton>();
  engine::GameObject* label = engine::UiFactory::CreateElement("Label", object->GetTransform());
  // The label fills the whole button, so its text follows the button's size.
  engine::UiFactory::Rect(*label).Stretch();
  row.Label = engine::UiFactory::AddText(*label, "", 32, UiStyle::Text);
  row.Label->SetBold(true);
  // The label covers the button and must not catch the pointer in its place.
  row.Label->SetRaycastTarget(false);
  return row;
}

engine::UiText* OptionsRowFactory::Caption(engine::Transform& parent, const std::string& name, float width,
                                           float height) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, {width, height});
  engine::UiText* text = engine::UiFactory::AddText(*object, "", 30, engine::Color(0.66f, 0.69f, 0.76f, 1));
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->SetWrap(false);
  return text;
}

}  // namespace game
