#pragma once
// The rows the options build from code (one per language, one per key): a
// rounded button with a centred label, sized by the layout group above it.
#include <string>

namespace engine {
class Transform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

struct OptionsRow {
  engine::UiButton* Button = nullptr;
  engine::UiText* Label = nullptr;
};

class OptionsRowFactory {
 public:
  static OptionsRow Button(engine::Transform& parent, const std::string& name, float width, float height);
  static engine::UiText* Caption(engine::Transform& parent, const std::string& name, float width, float height);
};

}  // namespace game
