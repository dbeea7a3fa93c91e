#include "game/session/EconomyBindings.hpp"

#include "engine/render/Browser.hpp"
#include "game/data/EconomyServices.hpp"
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
  backend.openUrl = [](const std::string& url) { engine::Browser::Open(url); };
  EconomyServices::Install(backend);
}

}  // namespace game
