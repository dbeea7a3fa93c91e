/*
 * Connects services that outlast a single scene to the game's state and windows. Init installs the
 * hooks for advertising and for the unsupported-version message, then activates the portal object
 * that matches the store. The hooks look up their controllers when they are called, so they follow
 * whichever instance exists at that moment.
 */
#include "game/session/DontDestroySceneContext.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/ads/InterstitialAdsShowTimer.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "game/race/RaceController.hpp"
#include "game/screens/dialogs/AdScreen.hpp"
#include "game/screens/dialogs/AdsAlertView.hpp"
#include "game/session/ApplicationController.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(DontDestroySceneContext);

void DontDestroySceneContext::Visit(engine::Archive& a) {
  a.Field("_adsAlertView", _adsAlertView);
  a.Field("_yandexGamesSdk", _yandexGamesSdk);
  a.Field("_zindoraSdk", _zindoraSdk);
}

void DontDestroySceneContext::Init() {
  // The countdown before a timed interstitial, and the desktop's ad screen.
  AdsAlertView::Instance();
  AdScreen::Install();
  SyncDataStorage::SetUpdateMessage(&DontDestroySceneContext::ShowUpdateGameMessage);
  // Without an ApplicationController the game counts as active; otherwise it must be both unpaused
  // and focused.
  InterstitialAdsShowTimer::IsApplicationActive = [] {
    auto* app = ApplicationController::Instance();
    return !app || (!app->IsPaused && app->IsFocused);
  };
  // A race keeps the timer's ads off unless the configuration lets them in.
  InterstitialAdsShowTimer::IsRaceActive = [] { return RaceController::IsRaceActive(); };
  // Each object is compared with the store separately, so on any other store both are switched
  // off. Unassigned references are skipped.
  const Store store = GameSettings::Instance()->Store;
  if (_yandexGamesSdk) _yandexGamesSdk->SetActive(store == Store::YandexWeb);
  if (_zindoraSdk) _zindoraSdk->SetActive(store == Store::Zindora);
}

// Shows a modal the player cannot dismiss: the negative and close buttons are off and CanClose is
// false. Without a window controller nothing is shown.
void DontDestroySceneContext::ShowUpdateGameMessage() {
  auto* windows = WindowsController::Instance();
  if (!windows) return;
  // The callback keeps its own copy of the link because it runs after this function has returned.
  // An empty link disables the update button.
  const std::string link = ConfigStorage::Instance().GetShopLink();
  ModalParameters parameters;
  parameters.MessageText = LocalizationController::Get("ui.versionNotSupported");
  parameters.PositiveText = LocalizationController::Get("ui.update");
  parameters.PositiveActive = !link.empty();
  parameters.PositiveCallback = [link] { engine::platform::UrlOpener::Open(link); };
  parameters.NegativeActive = false;
  parameters.CloseActive = false;
  parameters.CanClose = false;
  windows->Show(WindowType::Modal, std::move(parameters));
}

}  // namespace game
