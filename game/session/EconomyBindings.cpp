/*
 * Fills one backend with hooks for the bank, reward window, rewarded ads, browser and rate-us
 * link, then hands it to the economy services.
 */
#include "game/session/EconomyBindings.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/screens/dialogs/RewardWindow.hpp"
#include "game/screens/lobby/BankWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

void EconomyBindings::Install() {
  EconomyServices::Backend backend;
  backend.openBank = &BankWindow::Open;
  backend.showRewards = [](const std::vector<CommonReward>& rewards) {
    if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Reward, RewardParameters(rewards));
  };
  backend.showRewarded = [](std::function<void()> success, std::function<void()> fail) {
    AdvertisingViewer::Instance().ShowRewarded(success, fail);
  };
  backend.openUrl = [](const std::string& url) { engine::platform::UrlOpener::Open(url); };
  // The link is read on each request, so a configuration that arrives after Install still takes
  // effect. The reward hook likewise looks up the window controller when called.
  backend.rateUsUrl = [] { return ConfigStorage::Instance().GetShopLink(); };
  EconomyServices::Install(backend);
}

}  // namespace game
