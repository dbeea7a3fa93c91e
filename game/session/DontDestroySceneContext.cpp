#include "game/session/DontDestroySceneContext.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(DontDestroySceneContext);

void DontDestroySceneContext::Visit(engine::Archive& a) {
  a.Field("_adsAlertView", _adsAlertView);
  a.Field("_yandexGamesSdk", _yandexGamesSdk);
  a.Field("_zindoraSdk", _zindoraSdk);
}

void DontDestroySceneContext::Init() {
  // The alert before a timed interstitial comes with the ad service.
  engine::log::Info("[DontDestroySceneContext::Init] AdsAlertView is not built yet");
  const Store store = GameSettings::Instance()->Store;
  if (_yandexGamesSdk) _yandexGamesSdk->SetActive(store == Store::YandexWeb);
  if (_zindoraSdk) _zindoraSdk->SetActive(store == Store::Zindora);
}

}  // namespace game
