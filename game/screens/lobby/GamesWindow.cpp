#include "game/screens/lobby/GamesWindow.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(GamesWindow);

void GamesWindow::Visit(engine::Archive& a) {
  a.Field("_listLabel", _listLabel);
  a.Field("_prevPageButton", _prevPageButton);
  a.Field("_nextPageButton", _nextPageButton);
  a.Field("_itemsInPage", _itemsInPage);
}

void GamesWindow::Init() {
  WindowSimple::Init();
  if (engine::UiButton* b = _prevPageButton.Get()) _prev = b->Clicked.Subscribe([this] { PreviousPage(); });
  if (engine::UiButton* b = _nextPageButton.Get()) _next = b->Clicked.Subscribe([this] { NextPage(); });
}

void GamesWindow::Show() {
  WindowSimple::Show();
  _page = 0;
  ShowPage();
}

void GamesWindow::SetGames(std::vector<GameEntry> games) {
  _games = std::move(games);
  _page = 0;
  ShowPage();
}

int GamesWindow::PageCount() const {
  const int perPage = std::max(1, _itemsInPage);
  return static_cast<int>((_games.size() + perPage - 1) / perPage);
}

void GamesWindow::NextPage() {
  if (_page + 1 < PageCount()) ++_page;
  ShowPage();
}

void GamesWindow::PreviousPage() {
  if (_page > 0) --_page;
  ShowPage();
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
  engine::UiText* label = _listLabel.Get();
  if (!label) return;
  if (_games.empty()) {
    label->SetText(LocalizationController::Get("ui.games.empty"));
    return;
  }
  std::string text;
  const std::size_t first = static_cast<std::size_t>(_page * std::max(1, _itemsInPage));
  for (std::size_t i = first; i < std::min(_games.size(), first + std::max(1, _itemsInPage)); ++i)
    text += "<color=#FF9E1A>" + _games[i].Name + "</color>\n" + _games[i].Description + "\n\n";
  label->SetText(text);
}

}  // namespace game
