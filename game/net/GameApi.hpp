#pragma once
// The game routes of the API.
#include <cstdint>
#include <vector>

#include "game/net/BaseServerApi.hpp"

namespace game::dal {

class GameApi : public BaseServerApi {
 public:
  static Handler<ListItemResponse<GameBaseInfo>> GetGamesShortInfo();
  static Handler<ListItemResponse<GameInfo>> GetGamesInfo(const std::vector<std::int16_t>& games);
  static Handler<ListItemResponse<std::int16_t>> GetGames();
  // The news kit of this device ("uid" = the device id).
  static Handler<AloneValueResponse<std::int64_t>> EnterGame();
  static Handler<GameInfoResponse> GetGameBaseInfo();
  static Handler<GameSettingResponse> GetSetting();
};

class NewsApi : public BaseServerApi {
 public:
  static Handler<NewsResponse> GetNews(std::int16_t newsId);
  static Handler<ListItemResponse<NewsInfo>> GetNewsAll(const std::vector<std::int16_t>& news);
};

}  // namespace game::dal
