#pragma once
// The lobby's side column of online offers: the news entry of the
// cross-promotion, the maker's portal, the maker's other games, two
// watch-an-ad rewards and the offerwall. Each shows once its data is there.
#include <string>

#include "engine/core/Component.hpp"
#include <glm/vec2.hpp>

#include "engine/core/Event.hpp"
#include "game/data/IReward.hpp"
#include "game/net/ServerRecords.hpp"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class LobbyOnlineButtons : public engine::Component {
 public:
  struct Entry {
    engine::GameObject* object = nullptr;
    engine::UiButton* button = nullptr;
    engine::UiImage* icon = nullptr;
    engine::UiText* title = nullptr;
    engine::UiText* reward = nullptr;
    engine::GameObject* alert = nullptr;
  };

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A server reward as the game's reward: soft or hard currency.
  static CommonReward ToReward(const dal::RewardInfo& info);
  // Grants it and shows the reward window.
  static void GrantAndShow(const dal::RewardInfo& info);
  // Opens the news window with the current cross-promotion entry.
  static void ShowNews();
  static void ShowGames();

  const Entry& News() const { return _news; }
  const Entry& Portal() const { return _portal; }
  const Entry& Games() const { return _games; }

 private:
  static glm::vec2 Slot(int slot);
  static void ShowReward(Entry& e, bool shown);
  Entry Add(const std::string& name, const std::string& title, const std::string& icon, int slot);
  void RefreshNews();
  void RefreshPortal();
  void RefreshGames();

  engine::GameObject* _column = nullptr;
  Entry _news, _portal, _games, _offerwall;
  bool _newsHooked = false;
  engine::Subscription _clicks[4], _promoUpdated;
};

}  // namespace game
