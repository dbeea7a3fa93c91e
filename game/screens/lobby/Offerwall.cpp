/*
 * Shows a one-button message and, when the player confirms it, adds the reward in hard currency
 * and reports the reward and the closing to analytics. The opening is reported before the window
 * is requested, so it is counted even when no windows controller exists.
 */
#include "game/screens/lobby/Offerwall.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/ads/Analytics.hpp"
#include "game/data/CurrenciesHelper.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

bool Offerwall::IsAvailable() {
  const Store store = GameSettings::Instance()->Store;
  return store == Store::GooglePlay || store == Store::IOS;
}

void Offerwall::Open() {
  Analytics::SendEvent("oferwall_open");
  auto* windows = WindowsController::Instance();
  if (!windows) return;
  ModalParameters parameters;
  parameters.MessageText = "Offerwall Emulated!";
  parameters.PositiveText = "OK";
  // With the negative and close buttons off, the message offers just the positive one, and its
  // callback is where the reward is paid.
  parameters.NegativeActive = false;
  parameters.CloseActive = false;
  parameters.PositiveCallback = [] {
    CurrenciesHelper::TryAdd(CurrencyType::Hard, EmulatedReward);
    engine::log::Info(
        "Notifies that the user has completed an action and should be rewarded with a specified virtual currency amount");
    Analytics::SendEvent("oferwall_reward", {{"rewardAmount", std::to_string(EmulatedReward)}});
    engine::log::Info("Notifies that the offer wall was closed.");
    Analytics::SendEvent("oferwal_close");
  };
  windows->Show(WindowType::Modal, std::move(parameters));
}

}  // namespace game
