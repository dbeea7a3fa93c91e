#pragma once
// The maker's other games, a page of items at a time. The list arrives with the
// sync of the store builds; until it holds a game the window says there is
// nothing yet.
#include <vector>

#include "engine/core/Event.hpp"
#include "game/screens/lobby/GameItemView.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}  // namespace engine

namespace game {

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
  // The items of the page on show.
  std::vector<GameItemView*> Items() const;

 private:
  void ShowPage();
  int ItemsInPage() const;

  engine::Ref<GameItemView> _itemTemplate;
  engine::Ref<engine::GameObject> _container, _emptyLabel;
  engine::Ref<engine::UiButton> _prevPageButton, _nextPageButton;
  int _itemsInPage = 4;
  std::vector<GameEntry> _games;
  int _page = 0;
  engine::Subscription _prev, _next;
};

}  // namespace game
