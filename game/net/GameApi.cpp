/*
 * Turns typed calls into requests for the game and news routes. A method names its route, its own
 * query values and the Param flags for the common ones, then hands them to CallServerAsync, whose
 * handler completes later with the reply type named in the template argument.
 */
#include "game/net/GameApi.hpp"

#include "game/net/Settings.hpp"

namespace game::dal {
namespace {

std::string Joined(const std::vector<std::int16_t>& ids) {
  std::string out;
  // The comma goes in front of an id once there is text: 3 and 7 become "3,7", a single id has no
  // comma, and an empty list gives an empty string.
  for (std::int16_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out;
}

}  // namespace

Handler<ListItemResponse<GameBaseInfo>> GameApi::GetGamesShortInfo() {
  return CallServerAsync<ListItemResponse<GameBaseInfo>>({RoutePath::Game::ShortInfo, {}, Param::Store | Param::Game});
}

Handler<ListItemResponse<GameInfo>> GameApi::GetGamesInfo(const std::vector<std::int16_t>& games) {
  return CallServerAsync<ListItemResponse<GameInfo>>(
      {RoutePath::Game::Info, {{"games", Joined(games)}}, Param::Language | Param::Store | Param::Game});
}

Handler<ListItemResponse<std::int16_t>> GameApi::GetGames() {
  return CallServerAsync<ListItemResponse<std::int16_t>>({RoutePath::Game::UserGames, {}, Param::NewsKit | Param::Store});
}

Handler<AloneValueResponse<std::int64_t>> GameApi::EnterGame() {
  std::string deviceId;
  try {
    deviceId = Settings::DeviceId();
  } catch (const SettingsError& e) {
    // A missing device id is reported through the handler, so the caller has one failure path and
    // no exception to catch. This handler is complete before it is returned, so a Catch callback
    // added afterwards is not called; look at Exception() or await it instead.
    auto handler = std::make_shared<ResponseHandler<AloneValueResponse<std::int64_t>>>();
    handler->SetException(e.what());
    return handler;
  }
  return CallServerAsync<AloneValueResponse<std::int64_t>>(
      {RoutePath::Game::Enter, {{"uid", deviceId}}, Param::Store | Param::Game});
}

Handler<GameInfoResponse> GameApi::GetGameBaseInfo() {
  return CallServerAsync<GameInfoResponse>({RoutePath::Game::BaseInfo, {}, Param::Store | Param::Game});
}

Handler<GameSettingResponse> GameApi::GetSetting() {
  return CallServerAsync<GameSettingResponse>({RoutePath::Game::Settings, {}, Param::Store | Param::Game});
}

Handler<NewsResponse> NewsApi::GetNews(std::int16_t newsId) {
  return CallServerAsync<NewsResponse>({RoutePath::News::Info, {{"newsId", std::to_string(newsId)}}, Param::Language | Param::Game});
}

Handler<ListItemResponse<NewsInfo>> NewsApi::GetNewsAll(const std::vector<std::int16_t>& news) {
  return CallServerAsync<ListItemResponse<NewsInfo>>({RoutePath::News::InfoAll, {{"news", Joined(news)}}, Param::Language | Param::Game});
}

}  // namespace game::dal
