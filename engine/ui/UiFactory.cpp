/*
 * Assembles UI objects in steps: CreateElement makes a child with a RectTransform, and the other
 * helpers add an image or text to it or fetch its rectangle for further layout.
 */
#include "engine/ui/UiFactory.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"

namespace engine {

GameObject* UiFactory::CreateElement(const std::string& name, Transform& parent, glm::vec2 size) {
  GameObject* object = parent.GetGameObject()->GetScene()->CreateObject(name, &parent);
  object->AddComponent<RectTransform>()->SetSizeDelta(size);
  return object;
}

UiImage* UiFactory::AddImage(GameObject& object, const std::string& sprite, const Color& color) {
  auto* image = object.AddComponent<UiImage>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // The plain white sprite is stretched as one quad, while others are sliced so their borders keep
  // their size.
  image->SetType(sprite == "White" ? UiImageType::Simple : UiImageType::Sliced);
  return image;
}

UiText* UiFactory::AddText(GameObject& object, const std::string& text, float size, const Color& color) {
  auto* label = object.AddComponent<UiText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// Dereferences without a check, so the object must already have a RectTransform, as those from
// CreateElement do.
RectTransform& UiFactory::Rect(GameObject& object) { return *object.GetComponent<RectTransform>(); }

}  // namespace engine
