/*
 * Pages through a list of games by rebuilding the visible items from a hidden template. The state
 * is just _games and _page; Show, SetGames and the page buttons change it and then call ShowPage,
 * which redraws everything from it. ShowPage trusts _page to be in range, so those callers keep it
 * there.
 */
#include "game/screens/lobby/GamesWindow.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"

namespace game {

STREETLINE_COMPONENT(GamesWindow);

void GamesWindow::Visit(engine::Archive& a) {
  a.Field("_itemTemplate", _itemTemplate);
  a.Field("_container", _container);
  a.Field("_emptyLabel", _emptyLabel);
  a.Field("_prevPageButton", _prevPageButton);
  a.Field("_nextPageButton", _nextPageButton);
  a.Field("_itemsInPage", _itemsInPage);
}

void GamesWindow::Init() {
  // The base Init comes first, then the template is hidden and the page buttons are hooked up.
  WindowSimple::Init();
  // The template is only copied, never shown itself (nor counted as an item).
  if (GameItemView* item = _itemTemplate.Get()) item->GetGameObject()->SetActive(false);
  if (engine::UiButton* b = _prevPageButton.Get()) _prev = b->Clicked.Subscribe([this] { PreviousPage(); });
  if (engine::UiButton* b = _nextPageButton.Get()) _next = b->Clicked.Subscribe([this] { NextPage(); });
}

void GamesWindow::Show() {
  WindowSimple::Show();
  _page = 0;
  ShowPage();
}

// Starts again at the first page, since the old page number may not exist in the new list.
void GamesWindow::SetGames(std::vector<GameEntry> games) {
  _games = std::move(games);
  _page = 0;
  ShowPage();
}

// The serialized value is held to at least 1, because PageCount divides by it.
int GamesWindow::ItemsInPage() const { return std::max(1, _itemsInPage); }

int GamesWindow::PageCount() const {
  // Rounds up: 9 games at 4 per page give (9 + 3) / 4 = 3 pages, and an empty list gives 0.
  return static_cast<int>((_games.size() + ItemsInPage() - 1) / ItemsInPage());
}

void GamesWindow::NextPage() {
  // At the last page, or with no pages at all, the page number stays put and the page is merely
  // redrawn.
  if (_page + 1 < PageCount()) ++_page;
  ShowPage();
}

void GamesWindow::PreviousPage() {
  if (_page > 0) --_page;
  ShowPage();
}

// Inactive children are left out, which excludes the template and items that were switched off to
// be destroyed.
std::vector<GameItemView*> GamesWindow::Items() const {
  std::vector<GameItemView*> items;
  if (engine::GameObject* container = _container.Get())
    for (engine::Transform* child : container->GetTransform().Children())
      if (auto* item = child->GetGameObject()->GetComponent<GameItemView>(); item && child->GetGameObject()->ActiveSelf())
        items.push_back(item);
  return items;
}

void GamesWindow::ShowPage() {
  const bool paged = PageCount() > 1;
  if (engine::UiButton* b = _prevPageButton.Get()) {
    b->GetGameObject()->SetActive(paged);
    b->SetInteractable(_page > 0);
  }
  if (engine::UiButton* b = _nextPageButton.Get()) {
    b->GetGameObject()->SetActive(paged);
    b->SetInteractable(_page + 1 < PageCount());
  }
  if (engine::GameObject* empty = _emptyLabel.Get()) empty->SetActive(_games.empty());
  engine::GameObject* container = _container.Get();
  GameItemView* original = _itemTemplate.Get();
  // Without a container or template no items can be made, but the buttons and the empty label are
  // already up to date.
  if (!container || !original) return;
  // Items() returns its own vector, so removing children does not disturb this loop.
  for (GameItemView* item : Items()) {
    item->GetGameObject()->SetActive(false);  // out of the grid before it is gone
    engine::Destroy(item->GetGameObject());
  }
  // With 9 games at 4 per page, page 2 starts at index 8 and ends at min(9, 12) = 9, so it holds
  // one item.
  const std::size_t first = static_cast<std::size_t>(_page * ItemsInPage());
  for (std::size_t i = first; i < std::min(_games.size(), first + ItemsInPage()); ++i) {
    engine::GameObject* copy = engine::UiFactory::Instantiate(*original->GetGameObject(), container->GetTransform());
    if (!copy) continue;
    // The copy inherits the template's inactive state and has to be switched on.
    copy->SetActive(true);
    if (auto* item = copy->GetComponent<GameItemView>()) item->Init(_games[i]);
  }
}

}  // namespace game
