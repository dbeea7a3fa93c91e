#pragma once
// What paying and granting need from other parts of the game: the bank and
// reward windows, rewarded ads, the rate-us link and the platform's browser.
// Each owner installs its own entries when it is built, leaving the others'
// alone; until then a call logs "... is not built yet" and does nothing (an ad
// price then never pays out).
#include <functional>
#include <string>
#include <vector>

#include "game/catalogs/CurrencyType.hpp"
#include "game/data/IReward.hpp"

namespace game {

class EconomyServices {
 public:
  struct Backend {
    // Opens the bank window on the tab of the currency.
    std::function<void(CurrencyType)> openBank;
    // Shows a rewarded ad; `success` runs only when the ad reports its reward.
    std::function<void(std::function<void()> success, std::function<void()> fail)> showRewarded;
    std::function<std::string()> rateUsUrl;
    std::function<void(const std::string& url)> openUrl;
    // Opens the reward window with the list.
    std::function<void(const std::vector<CommonReward>&)> showRewards;
  };

  // Sets the entries the backend has; the empty ones keep what is installed.
  static void Install(const Backend& backend);
  static void Uninstall();

  static void OpenBank(CurrencyType type);
  static void ShowRewarded(std::function<void()> success, std::function<void()> fail);
  // Empty while no rate-us link is known.
  static std::string RateUsUrl();
  static void OpenUrl(const std::string& url);
  static void ShowRewards(const std::vector<CommonReward>& rewards);
};

}  // namespace game
