#pragma once
// The lobby's share button. A phone hands the text to its share sheet; the
// desktop has none, so the text with the game's store link goes to the
// clipboard and the player is told. Hidden while the game has no store link.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

class ShareButton : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  // What a player shares; empty without a store link.
  static std::string ShareText();
  static void Share();

 private:
  engine::Subscription _click;
};

}  // namespace game
