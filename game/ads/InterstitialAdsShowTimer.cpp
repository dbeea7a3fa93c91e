/*
 * Runs one endless coroutine: wait, check that an ad is allowed, wait for a ready one, count down,
 * show it, wait for it to close and start again. Start copies the delays from the remote
 * configuration, so it has to come before Restart, which swaps the coroutine for one that begins
 * with the active scene's interval. Neither starts anything for a player with the no-ads flag.
 */
#include "game/ads/InterstitialAdsShowTimer.hpp"

#include <memory>

#include "engine/core/Runtime.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/net/ConfigStorage.hpp"

namespace game {
namespace {

bool HaveNoAds() { return UserData::Instance().IsInitialized() && UserData::Instance().HaveNoAds().Value(); }
// An unset hook means no race.
bool RaceActive() { return InterstitialAdsShowTimer::IsRaceActive && InterstitialAdsShowTimer::IsRaceActive(); }

}  // namespace

void InterstitialAdsShowTimer::Start() {
  if (HaveNoAds()) return;
  const AdsOptions& o = ConfigStorage::Instance().Data().AdsOptions;
  _alertTime = o.TimerAlertSeconds;
  _timerInGameDelay = static_cast<float>(o.TimerInGameDelay);
  _timerInGameMainMenu = static_cast<float>(o.TimerInGameMainMenu);
  _timerInGameCity = static_cast<float>(o.TimerInGameCity);
  // A span of 0 makes Timer begin with the configured start delay.
  _timer = EntryPoint::Ticker().StartRoutine(Timer(0));
}

void InterstitialAdsShowTimer::Restart() {
  if (HaveNoAds()) return;
  Stop();
  // The old loop has to be stopped first, or two would show ads side by side. Outside the lobby
  // and gameplay the interval is 0, which again selects the start delay.
  _timer = EntryPoint::Ticker().StartRoutine(Timer(CurrentInterval()));
}

void InterstitialAdsShowTimer::Stop() {
  if (!_timer.Get().IsRunning()) return;
  // A coroutine stopped in mid-countdown never reaches its own 0, so the display is hidden from
  // here.
  Ticked.Raise(0);
  _timer.Get().Stop();
}

bool InterstitialAdsShowTimer::IsRunning() { return _timer.Get().IsRunning(); }

float InterstitialAdsShowTimer::CurrentInterval() {
  const std::string& scene = engine::Runtime::Get().ActiveScene().Name();
  const auto* references = SceneReferences::Instance();
  if (scene == references->Lobby.SceneName()) return _timerInGameMainMenu;
  if (scene == references->Gameplay.SceneName()) return _timerInGameCity;
  return 0;
}

bool InterstitialAdsShowTimer::Allowed() {
  const bool raceAllows = !RaceActive() || ConfigStorage::Instance().Data().AdsOptions.TimerInRace;
  // Here an unset hook counts as active, so the timer works without a session installed.
  const bool active = !IsApplicationActive || IsApplicationActive();
  const std::string& scene = engine::Runtime::Get().ActiveScene().Name();
  const auto* references = SceneReferences::Instance();
  const bool inPlace = scene == references->Lobby.SceneName() || scene == references->Gameplay.SceneName();
  return raceAllows && active && inPlace;
}

bool InterstitialAdsShowTimer::ShouldShowAlert() {
  // Only Google Play limits the countdowns. With TimerAlertCount 3, the first three ads there are
  // announced and later ones open without a countdown; each yes uses up one.
  if (GameSettings::Instance()->Store != Store::GooglePlay) return true;
  if (HaveNoAds()) return false;
  auto& count = UserStatistics::Instance().TimerAlertCount();
  if (count.Value() >= ConfigStorage::Instance().Data().AdsOptions.TimerAlertCount) return false;
  count.SetValue(count.Value() + 1);
  return true;
}

engine::Routine InterstitialAdsShowTimer::AlertCountdown() {
  if (!ShouldShowAlert()) co_return;
  // Both ends are included: with _alertTime 3 it raises 3, 2, 1 and 0, each followed by a second,
  // so the ad opens after four seconds.
  for (int t = _alertTime; t >= 0; --t) {
    Ticked.Raise(t);
    co_await engine::WaitForSecondsRealtime{1};
  }
}

// Apart from the timer's loop: GCC 12 does not destroy the locals of a loop body
// inside a coroutine, so whatever they hold would leak once per ad.
engine::Routine InterstitialAdsShowTimer::ShowWhenReady() {
  auto& viewer = AdvertisingViewer::Instance();
  engine::WaitUntil ready{[&viewer] { return viewer.TryGetReadyAdapter(AdsType::Interstitial) != nullptr; }};
  co_await ready;
  co_await AlertCountdown();
  // Shared with the callback, which may run after Stop has destroyed this coroutine. It also keeps
  // an answer given inside ShowInterstitial, before the wait below begins.
  auto closed = std::make_shared<bool>(false);
  viewer.ShowInterstitial(RaceActive() ? AdsCallPlace::TimerInRace : AdsCallPlace::TimerInGame,
                          [closed] { *closed = true; });
  engine::WaitUntil shown{[closed] { return *closed; }};
  co_await shown;
}

engine::Routine InterstitialAdsShowTimer::Timer(float span) {
  co_await engine::WaitForSecondsRealtime{span != 0 ? span : _timerInGameDelay.Get()};
  for (;;) {
    float interval = CurrentInterval();
    while (!Allowed()) {
      // Outside the lobby and gameplay the interval is 0: look again next second.
      co_await engine::WaitForSecondsRealtime{interval > 0 ? interval : 1.0f};
      interval = CurrentInterval();
    }
    co_await ShowWhenReady();
    // Uses the interval read before the ad, so a scene change while it plays counts from the next
    // round. The one-second fallback keeps a configured 0 from looping without a pause.
    co_await engine::WaitForSecondsRealtime{interval > 0 ? interval : 1.0f};
  }
}

}  // namespace game
