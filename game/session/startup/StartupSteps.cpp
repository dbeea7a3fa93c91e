/*
 * Holds the work of each start-up step. Every Act does its part without waiting for anything,
 * reports the end through EndStep and returns; the co_return is what makes such a body a
 * coroutine. Later steps build on earlier ones: the server language and the input sensitivity are
 * read from the options that the first step loads. Moving a step therefore means checking which
 * singletons it reads.
 */
#include "game/session/startup/StartupSteps.hpp"

#include "engine/core/Log.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/foundation/AudioListenerHelper.hpp"
#include "game/foundation/CursorHelper.hpp"
#include "game/session/DontDestroySceneContext.hpp"
#include "game/session/EconomyBindings.hpp"
#include "game/session/ProfileBindings.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/PadBindOverrides.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserDaily.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/ads/Analytics.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/net/Settings.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "game/net/TransferHelper.hpp"
#include "game/net/WebController.hpp"

namespace game {

engine::Routine SystemsInitStep::Act() {
  AudioListenerHelper::Instance().Enable();
  CursorHelper::Instance().Enable();
  EconomyBindings::Install();
  // On a mobile platform this passes false, elsewhere true.
  InputHelper::Instance().SetActivity(!ApplicationHelper::IsMobilePlatform());
  // The options are loaded from the handler first; applying them before that would not use the
  // player's saved choices.
  UserOptions::Instance().Init(_handler);
  UserOptions::Instance().ApplyOptions();
  EndStep();
  co_return;
}

engine::Routine DontDestroyInitStep::Act() {
  if (auto* context = DontDestroySceneContext::Instance()) context->Init();
  else engine::log::Error("[DontDestroyInitStep::Act] The startup scene has no DontDestroySceneContext");
  EndStep();
  co_return;
}

engine::Routine ConfigWebLoadStep::Act() {
  // The configuration comes in the background; until then its defaults apply.
  ConfigStorage::Instance().Load();
  EndStep();
  co_return;
}

engine::Routine GameCatalogsInitStep::Act() {
  GameCatalogs::Instance().Init();
  EndStep();
  co_return;
}

engine::Routine DalInitStep::Act() {
  // Every later server request carries the store, the game and the language.
  dal::Settings::UseCustomTransport(true);
  dal::WebController::SetExternalRequestToServer(&dal::TransferHelper::RequestToServer);
  dal::Settings::MyStore(GameSettings::Instance()->Store);
  dal::Settings::MyGameType(144);
  // Reads the language option, so SystemsInitStep must have run.
  dal::Settings::MyLanguage(GetLanguage(UserOptions::Instance().Language().Value()));
  EndStep();
  co_return;
}

dal::Language DalInitStep::GetLanguage(const std::string& language) {
  // The text has to match the name of an enumerator. "English" gives that value, while a text that
  // names no language is logged and falls back to English, so start-up goes on.
  if (const auto parsed = engine::EnumFromName<dal::Language>(language)) return *parsed;
  engine::log::Error("[DalInitStep::GetLanguage] Can't parse '{0}' language to Language enum", language);
  return dal::Language::English;
}

engine::Routine AppTrackingTransparencyStep::Act() {
  // No platform served here asks for app-tracking consent.
  (void)GameSettings::Instance()->Store;
  EndStep();
  co_return;
}

// Has no work of its own; it only ends, so that the loader moves on to the next step.
engine::Routine UserAuthStep::Act() {
  EndStep();
  co_return;
}

engine::Routine UserDataStep::Act() {
  // The profile parts share one handler, so they all read and write the same store.
  UserData::Instance().Init(_handler);
  UserDaily::Instance().Init(_handler);
  UserUpgrades::Instance().Init(_handler);
  UserStatistics::Instance().Init(_handler);
  InputBindOverrides::Instance().Init(_handler);
  PadBindOverrides::Instance().Init(_handler);
  // Comes after the loads because it connects the gameplay systems to UserData, and from here on
  // they may ask for the car or the camera preset.
  ProfileBindings::Install();
  EndStep();
  co_return;
}

engine::Routine SyncDataStep::Act() {
  SyncDataStorage& sync = SyncDataStorage::Instance();
  sync.Init(_handler);
  // Not waited for: the lobby shows the news and games once they are there.
  if (GameSettings::Instance()->Store == Store::GooglePlay) sync.Load(_cancelCallback);
  EndStep();
  co_return;
}

engine::Routine AdvertisingInitStep::Act() {
  Analytics::Init(_handler);
  // Runs in the last step, when the options and the profile have been loaded.
  AdvertisingViewer::Instance().Init();
  EndStep();
  co_return;
}

}  // namespace game
