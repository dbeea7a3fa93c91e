/*
 * Takes the player from the lobby into a gameplay scene and back, with an optional interstitial on
 * the way. Entering counts the entry, decides on the ad from the updated counters, and loads the
 * scene once the ad is over. Leaving decides from the same counter and then loads the lobby.
 * _inProcess guards against a second entry from the moment one is accepted until leaving begins or
 * the load fails.
 */
#include "game/flow/GameplayStarter.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/ads/AdsInterstitialSettings.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/ads/InterstitialAdsShowTimer.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/ui/GlobalSceneLoading.hpp"

namespace game {
namespace {

constexpr float kEnterWaitSeconds = 2;
constexpr float kLeaveWaitSeconds = 0;

// Asks for an interstitial at `place` and goes on when it is over, or goes on at once.
template <class Continuation>
void AfterOptionalInterstitial(bool show, AdsCallPlace place, Continuation continuation) {
  // Without an ad the continuation runs before this call returns; with one it is handed to the
  // viewer.
  if (show) AdvertisingViewer::Instance().ShowInterstitial(place, continuation);
  else continuation();
}

}  // namespace

GameplayStarter::GameplayStarter() = default;

bool GameplayStarter::WantsAdBeforeGameplay(std::int32_t appLoginCount, std::int32_t gameplayEnterCount,
                                            const AdsInterstitialSettings& settings) {
  // Past the login limit each entry wants an ad; up to and including the limit the entry count
  // decides.
  if (appLoginCount > settings.ShowAdsAppLogin) return true;
  return AdsInterstitialSettings::IsEveryNth(gameplayEnterCount, settings.ShowAdsGameplayEnter);
}

bool GameplayStarter::WantsAdAfterGameplay(std::int32_t gameplayEnterCount, const AdsInterstitialSettings& settings) {
  return AdsInterstitialSettings::IsEveryNth(gameplayEnterCount, settings.ShowAdsGameplayLeave);
}

void GameplayStarter::EnterGameplay(const std::string& sceneName, std::shared_ptr<const IGameplayParameters> parameters) {
  engine::log::Info("[GameplayStarter::EnterGameplay] Enter gameplay");
  // The check comes before Parameters is replaced, so a refused call leaves the running session's
  // parameters and the counter untouched.
  if (_inProcess) {
    engine::log::Error("[GameplayStarter::EnterGameplay] Prevented multiple scene loading");
    return;
  }
  Parameters = std::move(parameters);
  _inProcess = true;
  UserStatistics& statistics = UserStatistics::Instance();
  // The new count is used for the ad rule too: with 2 stored, this entry is judged as number 3.
  const std::int32_t enterCount = statistics.GameplayEnterCount().Value() + 1;
  statistics.GameplayEnterCount().SetValue(enterCount);
  const bool show =
      WantsAdBeforeGameplay(statistics.AppLoginCount().Value(), enterCount, *AdsInterstitialSettings::Instance());
  // The name is captured by value because the continuation may run after the caller's string is
  // gone.
  AfterOptionalInterstitial(show, AdsCallPlace::BeforeGameplay, [sceneName] {
    InBattle = true;
    InterstitialAdsShowTimer::Restart();
    // A scene that did not load leaves the player in the lobby, free to choose again.
    GlobalSceneLoading::Instance()->LoadScene(sceneName, kEnterWaitSeconds, [sceneName] {
      engine::log::Error("[GameplayStarter::EnterGameplay] Scene '{0}' did not load", sceneName);
      InBattle = false;
      // Without this reset each later entry would be refused.
      Instance()._inProcess = false;
    });
  });
}

void GameplayStarter::RestartGameplay() {
  const std::string scene = engine::Runtime::Get().ActiveScene().Name();
  engine::log::Info("[GameplayStarter::RestartGameplay] Restart '{0}'", scene);
  // Game time is set running before the reload, so the new drive does not begin stopped.
  TimeHelper::StartTime();
  GlobalSceneLoading::Instance()->LoadScene(scene, kEnterWaitSeconds);
}

void GameplayStarter::LeaveGameplay() {
  engine::log::Info("[GameplayStarter::LeaveGameplay] Leave gameplay");
  _inProcess = false;
  const std::int32_t enterCount = UserStatistics::Instance().GameplayEnterCount().Value();
  const bool show = WantsAdAfterGameplay(enterCount, *AdsInterstitialSettings::Instance());
  AfterOptionalInterstitial(show, AdsCallPlace::AfterGameplay, [] {
    // InBattle stays true while an interstitial shows, and is cleared before the onGameExit
    // handlers run.
    InBattle = false;
    TimeHelper::StartTime();
    Instance().onGameExit.Raise();
    GlobalSceneLoading::Instance()->LoadScene(SceneReferences::Instance()->Lobby.SceneName(), kLeaveWaitSeconds);
  });
}

}  // namespace game
