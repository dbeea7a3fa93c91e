#include "game/session/LobbySceneContext.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/data/DateTime.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(LobbySceneContext);

void LobbySceneContext::Start() { StartRoutine(Run()); }

void LobbySceneContext::CountLogin() {
  if (_shownOnce) return;
  UserStatistics& statistics = UserStatistics::Instance();
  if (statistics.AppLoginCount().Value() == 0) statistics.FirstLoginTime().SetValue(DateTime::Now());
  statistics.AppLoginCount().SetValue(statistics.AppLoginCount().Value() + 1);
  _shownOnce = true;
  // A new run (or test) starts before its first lobby entry.
  SingletonRegistry::AddReset([] { _shownOnce = false; });
}

engine::Routine LobbySceneContext::Run() {
  if (auto* audio = AudioController::Instance()) audio->PlayLobbyMusic();
  if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Lobby);
  else engine::log::Error("[LobbySceneContext::Start] The lobby has no windows");
  CountLogin();
  // Pending news are shown from here once the news service exists.
  engine::log::Info("[LobbySceneContext::Start] NewsShower is not built yet");
  co_return;
}

}  // namespace game
