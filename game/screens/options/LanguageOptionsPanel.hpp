#pragma once
// One button per language of the localization table, in its column order; the
// chosen one is marked and becomes the player's language at once.
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
}

namespace game {

class LanguageOptionsPanel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void Select(const std::string& language);
  const std::string& Selected() const { return _selected; }
  std::size_t ItemCount() const { return _items.size(); }

 private:
  engine::Ref<engine::GameObject> _grid;
  std::map<std::string, engine::Ref<engine::UiButton>> _items;
  std::map<std::string, engine::Subscription> _clicks;
  std::string _selected;
};

}  // namespace game
