#pragma once
// Builds UI objects from code (widgets that make their own popups, tests).
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class UiImage;
class UiText;

class UiFactory {
 public:
  // A child with a rectangle; in `parent`'s scene.
  static GameObject* CreateElement(const std::string& name, Transform& parent, glm::vec2 size = {100, 100});
  static UiImage* AddImage(GameObject& object, const std::string& sprite, const Color& color);
  static UiText* AddText(GameObject& object, const std::string& text, float size, const Color& color);
  static RectTransform& Rect(GameObject& object);
  // A copy of `original` and everything below it under `parent`, made from their
  // serialised fields; references inside the copy point into the copy.
  static GameObject* Instantiate(const GameObject& original, Transform& parent);
};

}  // namespace engine
