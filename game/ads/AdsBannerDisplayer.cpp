/*
 * Keeps one shared ad adapter for the banner; until Init stores it, showing and hiding do nothing.
 */
#include "game/ads/AdsBannerDisplayer.hpp"

#include "engine/core/Log.hpp"
#include "game/data/UserData.hpp"

namespace game {

void AdsBannerDisplayer::Init(IAdsAdapter* adsManager) {
  if (_isInit) {
    engine::log::Info("[AdsBannerDisplayer::Init] Already inited");
    return;
  }
  // Returns before the adapter and the flag are set, so a player without ads gets no banner and a
  // later Init is checked afresh.
  if (UserData::Instance().IsInitialized() && UserData::Instance().HaveNoAds().Value()) {
    engine::log::Info("[AdsBannerDisplayer::Init] User have no ads");
    return;
  }
  _adsManager = adsManager;
  _isInit = true;
  if (adsManager && !adsManager->IsLoadedBanner())
    adsManager->LoadBanner([] { engine::log::Info("[AdsBannerDisplayer::Init] Banner loaded"); });
}

void AdsBannerDisplayer::ShowBanner() {
  if (IAdsAdapter* adapter = _adsManager) adapter->ShowBanner();
}

void AdsBannerDisplayer::HideBanner() {
  if (IAdsAdapter* adapter = _adsManager) adapter->HideBanner();
}

}  // namespace game
