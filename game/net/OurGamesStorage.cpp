/*
 * Builds the list of games and icons from saved records where they are current and from the server
 * where they are not. Init sorts the listed games into these two groups, fetches the second in one
 * request, and downloads those icons one after another. Results are gathered in locals and moved
 * into the members just before MarkReady, so listeners of ReadyChanged find the list and icons
 * already in place.
 */
#include "game/net/OurGamesStorage.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/net/GameApi.hpp"
#include "game/net/TextureHelper.hpp"

namespace game {

OurGamesStorage::OurGamesStorage(IPersistentDataHandler& handler)
    : _lastGames("last_games", handler, {}), _lastGamesIds("last_games_ids", handler, {}) {}

void OurGamesStorage::MarkReady() {
  _ready = true;
  ReadyChanged.Raise();
}

engine::Routine OurGamesStorage::Init(std::vector<dal::GameBaseInfo> gameInfos) {
  std::vector<dal::GameInfo> games;
  std::map<std::int16_t, engine::Image> icons;
  if (gameInfos.empty()) {
    _games.clear();
    _icons.clear();
    MarkReady();
    co_return;
  }
  const auto& cached = _lastGames.Value().Games;
  std::vector<std::int16_t> fetch;
  for (const auto& listed : gameInfos) {
    const auto found = std::find_if(cached.begin(), cached.end(), [&](const dal::GameInfo& g) { return g.Game == listed.Game; });
    // A saved record is good unless its date is older than the listed one, so equal dates need no
    // fetch.
    if (found != cached.end() && !(found->LastUpdate < listed.LastUpdate)) {
      games.push_back(*found);
      if (auto icon = TextureHelper::ConvertStringToTexture(found->PictureData)) icons[found->Game] = std::move(*icon);
    } else {
      fetch.push_back(listed.Game);
    }
  }
  if (fetch.empty()) {
    _games = std::move(games);
    _icons = std::move(icons);
    MarkReady();
    co_return;
  }
  auto reply = dal::GameApi::GetGamesInfo(fetch);
  auto replyDone = reply->WaitUntilComplete();
  co_await replyDone;
  if (reply->Result() && reply->Result()->NoError()) {
    // The game is taken by value because its PictureData is filled in here, while the reply is
    // read-only.
    for (dal::GameInfo game : reply->Result()->Items) {
      engine::Image icon;
      co_await TextureHelper::DownloadTexture(
          game.PictureLink, [&icon](engine::Image picture) { icon = std::move(picture); }, {});
      if (!icon.IsEmpty()) {
        game.PictureData = TextureHelper::ConvertTextureToString(icon);
        icons[game.Game] = std::move(icon);
      }
      games.push_back(std::move(game));
    }
  } else {
    // The stored games stay as they were; what is known is shown.
    engine::log::Error("[OurGamesStorage::Init] The games could not be fetched: {0}",
                       reply->Exception() ? *reply->Exception() : std::string(engine::EnumToName(reply->Error())));
    // Only the current saved games are shown, and both saved lists stay untouched, so the next
    // Init can try the missing ones again.
    _games = std::move(games);
    _icons = std::move(icons);
    MarkReady();
    co_return;
  }
  // Listed order, for the games window.
  std::stable_sort(games.begin(), games.end(), [&](const dal::GameInfo& a, const dal::GameInfo& b) {
    // The position in the server's list is the sort key. Fetched games were appended after saved
    // ones: for a listing of 5, 2, 9 with only 2 fetched, games holds 5, 9, 2 and the keys 0, 2, 1
    // restore the order.
    auto at = [&](std::int16_t id) {
      return std::find_if(gameInfos.begin(), gameInfos.end(), [&](const auto& g) { return g.Game == id; }) - gameInfos.begin();
    };
    return at(a.Game) < at(b.Game);
  });
  // Saved as a copy, because games is moved from two lines below.
  _lastGames.SetValue({games});
  _lastGamesIds.SetValue({gameInfos});
  _games = std::move(games);
  _icons = std::move(icons);
  MarkReady();
}

void OurGamesStorage::LoadLastGames() {
  if (!_lastGamesIds.HasKey()) return;
  // The stored listing goes through Init like a fresh one, so a game without a current saved
  // record is still requested.
  EntryPoint::Ticker().StartRoutine(Init(_lastGamesIds.Value().Games));
}

}  // namespace game
