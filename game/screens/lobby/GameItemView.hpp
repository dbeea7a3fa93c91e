#pragma once
// One of the maker's other games in the games window: its name, a line about
// it, its icon and a button that opens its page in the browser.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct GameEntry {
  std::string Name;
  std::string Description;
  std::string Link;
  // The downloaded icon's sprite; empty until it has arrived.
  std::string Icon;
};

class GameItemView : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Init(const GameEntry& game);
  const GameEntry& Game() const { return _game; }

 private:
  engine::Ref<engine::UiText> _titleLabel, _descriptionLabel;
  engine::Ref<engine::UiImage> _imageIcon;
  engine::Ref<engine::UiButton> _buttonPlay;
  GameEntry _game;
  engine::Subscription _play;
};

}  // namespace game
