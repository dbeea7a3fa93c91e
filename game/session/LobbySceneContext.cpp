#include "game/session/LobbySceneContext.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Preferences.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/data/DateTime.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/NewsShower.hpp"
#include "game/ui/GlobalMessage.hpp"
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

// A profile that can be read but not written is still played; the player is told once a run.
void LobbySceneContext::WarnIfNotSaved() {
  if (!engine::Preferences::Get().IsReadOnly()) return;
  engine::log::Warning("[LobbySceneContext::Start] The profile can't be written; progress of this run will not be saved");
  if (auto* message = GlobalMessage::Instance()) message->ShowQueued(LocalizationController::Get("ui.progressNotSaved"));
}

engine::Routine LobbySceneContext::Run() {
  if (auto* audio = AudioController::Instance()) audio->PlayLobbyMusic();
  if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Lobby);
  else engine::log::Error("[LobbySceneContext::Start] The lobby has no windows");
  if (!_shownOnce) WarnIfNotSaved();
  CountLogin();
  // News are not pushed at the player: the lobby's news button shows them.
  co_await NewsShower::TryShow();
}

}  // namespace game
