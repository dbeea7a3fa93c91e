#pragma once
// The remote configuration file: API addresses, the oldest version allowed to
// run, the store link and the advertising options. Members missing from the
// file keep these defaults.
#include <cstdint>
#include <string>

#include "engine/core/Archive.hpp"

namespace game {

struct AdsOptions {
  bool BeforeBattle = true;
  bool AfterBattle = true;
  bool Settings = true;
  bool TimerInGame = true;
  std::int32_t TimerInGameDelay = 120;
  std::int32_t TimerInGameMainMenu = 120;
  std::int32_t TimerInGameCity = 120;
  bool TimerInRace = false;
  std::int32_t TimerAlertCount = 0;
  std::int32_t TimerAlertSeconds = 5;
  bool BannerReShowing = false;

  void Visit(engine::Archive& a);
};

struct ConfigWebData {
  std::string MinVersion = "1.0.0";
  std::string AspHost1, AspHost2, AspHost3, AspHost4;
  std::string ShopLink;
  game::AdsOptions AdsOptions;

  // The built-in values, with the API addresses of ServerEndpoints.
  static ConfigWebData Defaults();
  void Visit(engine::Archive& a);
  // Why a parsed file cannot be used (negative times, an address that is not
  // https), or empty.
  std::string Problem() const;
};

}  // namespace game
