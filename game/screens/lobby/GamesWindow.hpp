#pragma once
// The maker's other games, a page at a time. The list arrives with the sync of
// the store builds; until it holds a game the window says there is nothing yet.
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

struct GameEntry {
  std::string Name;
  std::string Description;
  std::string Link;
};

class GamesWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  void Show() override;
  void SetGames(std::vector<GameEntry> games);

  int PageCount() const;
  int Page() const { return _page; }
  void NextPage();
  void PreviousPage();

 private:
  void ShowPage();

  engine::Ref<engine::UiText> _listLabel;
  engine::Ref<engine::UiButton> _prevPageButton, _nextPageButton;
  int _itemsInPage = 4;
  std::vector<GameEntry> _games;
  int _page = 0;
  engine::Subscription _prev, _next;
};

}  // namespace game
