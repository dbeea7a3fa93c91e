/*
 * Forwards the economy code's requests for windows, ads and links to functions that other code
 * installs, so callers such as BuyHelper do not depend on those systems. A call looks up its entry
 * in the installed backend at that moment. If the entry is empty, the request is dropped with a
 * log line, or an empty text is returned for the rating URL.
 */
#include "game/data/EconomyServices.hpp"

#include "engine/core/Log.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

// Returned by reference, so Install() and Uninstall() change the backend in place.
EconomyServices::Backend& Installed() { return LastingState<EconomyServices::Backend>(); }

void NotBuiltYet(const char* method, const char* service) {
  engine::log::Info("[EconomyServices::{0}] {1} is not built yet", method, service);
}

}  // namespace

void EconomyServices::Install(const Backend& backend) {
  Backend& installed = Installed();
  // Only filled entries are taken over, so several systems can each install their own part. An
  // empty entry therefore cannot remove an installed one; Uninstall() clears them all together.
  if (backend.openBank) installed.openBank = backend.openBank;
  if (backend.showRewarded) installed.showRewarded = backend.showRewarded;
  if (backend.rateUsUrl) installed.rateUsUrl = backend.rateUsUrl;
  if (backend.openUrl) installed.openUrl = backend.openUrl;
  if (backend.showRewards) installed.showRewards = backend.showRewards;
}
void EconomyServices::Uninstall() { Installed() = {}; }

// Each call runs a copy, so an entry may replace the backend while it runs.
void EconomyServices::OpenBank(CurrencyType type) {
  if (auto openBank = Installed().openBank) openBank(type);
  else NotBuiltYet("OpenBank", "WindowsController");
}

void EconomyServices::ShowRewarded(std::function<void()> success, std::function<void()> fail) {
  // Without an installed entry neither callback runs, so a caller must not wait for one of them.
  if (auto showRewarded = Installed().showRewarded) showRewarded(std::move(success), std::move(fail));
  else NotBuiltYet("ShowRewarded", "AdvertisingViewer");
}

std::string EconomyServices::RateUsUrl() {
  // An absent entry is not logged; BuyHelper takes the empty text as having no page to open.
  auto rateUsUrl = Installed().rateUsUrl;
  return rateUsUrl ? rateUsUrl() : std::string();
}

void EconomyServices::OpenUrl(const std::string& url) {
  if (auto openUrl = Installed().openUrl) openUrl(url);
  else NotBuiltYet("OpenUrl", "Browser");
}

void EconomyServices::ShowRewards(const std::vector<CommonReward>& rewards) {
  if (auto showRewards = Installed().showRewards) showRewards(rewards);
  else NotBuiltYet("ShowRewards", "WindowsController");
}

}  // namespace game
