/*
 * Binds configuration members to archive keys, supplies built-in values and checks whether a
 * configuration can be used. ConfigWebData passes its nested AdsOptions to the archive as one
 * field, and Problem inspects the filled object, returning the first complaint it meets.
 */
#include "game/net/ConfigWebData.hpp"

#include "game/net/ServerEndpoints.hpp"

namespace game {

void AdsOptions::Visit(engine::Archive& a) {
  a.Field("BeforeBattle", BeforeBattle);
  a.Field("AfterBattle", AfterBattle);
  a.Field("Settings", Settings);
  a.Field("TimerInGame", TimerInGame);
  a.Field("TimerInGameDelay", TimerInGameDelay);
  a.Field("TimerInGameMainMenu", TimerInGameMainMenu);
  a.Field("TimerInGameCity", TimerInGameCity);
  a.Field("TimerInRace", TimerInRace);
  a.Field("TimerAlertCount", TimerAlertCount);
  a.Field("TimerAlertSeconds", TimerAlertSeconds);
  a.Field("BannerReShowing", BannerReShowing);
}

ConfigWebData ConfigWebData::Defaults() {
  ConfigWebData data;
  // The other members keep their initialisers from the struct. The hosts have none, and Problem
  // would reject them if they stayed empty.
  data.AspHost1 = ServerEndpoints::ApiHost(7111);
  data.AspHost2 = ServerEndpoints::ApiHost(7121);
  data.AspHost3 = ServerEndpoints::ApiHost(7131);
  data.AspHost4 = ServerEndpoints::ApiHost(7141);
  return data;
}

void ConfigWebData::Visit(engine::Archive& a) {
  a.Field("MinVersion", MinVersion);
  a.Field("AspHost1", AspHost1);
  a.Field("AspHost2", AspHost2);
  a.Field("AspHost3", AspHost3);
  a.Field("AspHost4", AspHost4);
  a.Field("ShopLink", ShopLink);
  a.Field("AdsOptions", AdsOptions);
}

std::string ConfigWebData::Problem() const {
  for (const std::string* host : {&AspHost1, &AspHost2, &AspHost3, &AspHost4}) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // An empty address already fails here, which keeps back() from running on an empty string.
    if (host->rfind("https://", 0) != 0 || host->back() != '/')
      return "an API address must be https://host:port/, not '" + *host + "'";
  }
  const std::int32_t seconds[] = {AdsOptions.TimerInGameDelay, AdsOptions.TimerInGameMainMenu,
                                  AdsOptions.TimerInGameCity, AdsOptions.TimerAlertCount,
                                  AdsOptions.TimerAlertSeconds};
  for (std::int32_t s : seconds)
    if (s < 0) return "the ad timers and counts must not be negative";
  if (MinVersion.empty()) return "MinVersion is empty";
  return {};
}

}  // namespace game
