/*
 * Runs the start-up sync as two routines: Loading talks to the server step by step, and Timeout
 * watches it. Loading waits for the configuration, checks the version, obtains the news kit, then
 * fetches the base information and hands its parts to the three storages. They meet in _isLoaded
 * and _loading: if the flag is still false when the time is up, Timeout stops Loading and shows
 * the saved data. Init must come before Load, since it creates the storages both routines use.
 */
#include "game/net/SyncDataStorage.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/net/DeviceHelper.hpp"
#include "game/net/GameApi.hpp"
#include "game/net/Settings.hpp"

namespace game {
namespace {

std::function<void()>& UpdateMessage() { return LastingState<std::function<void()>>(); }

// Splits at the dots: "1.10" gives {1, 10}. A part that does not start with a number counts as 0,
// and an empty string gives {0}.
std::vector<long> Components(const std::string& version) {
  std::vector<long> parts;
  std::size_t start = 0;
  while (start <= version.size()) {
    // Without a further dot, find returns npos; min turns that into the end of the text, and the
    // next start then lies past it and ends the loop.
    const std::size_t dot = std::min(version.find('.', start), version.size());
    long value = 0;
    std::from_chars(version.data() + start, version.data() + dot, value);
    parts.push_back(value);
    start = dot + 1;
  }
  return parts;
}

std::string Failure(const std::optional<std::string>& exception, dal::ErrorCode code) {
  return exception ? *exception : "server error " + std::to_string(static_cast<int>(code));
}

}  // namespace

void SyncDataStorage::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  // Stored first, because everything below is built on *_handler.
  _handler = std::move(handler);
  _isFirstEnter = std::make_unique<PersistentBool>("sync_first_enter", *_handler, true);
  _newsKit = std::make_unique<PersistentLong>("news_kit", *_handler, 0);
  _crossPromo = std::make_unique<CrossPromoStorage>(*_handler);
  _ourGames = std::make_unique<OurGamesStorage>(*_handler);
  _mainPromo = std::make_unique<MainPromoStorage>(*_handler);
}

void SyncDataStorage::SetUpdateMessage(std::function<void()> show) { UpdateMessage() = std::move(show); }

bool SyncDataStorage::IsOlderVersion(const std::string& version, const std::string& minimum) {
  auto a = Components(version), b = Components(minimum);
  const std::size_t n = std::max(a.size(), b.size());
  // Padding with zeros makes "1.2" equal to "1.2.0". The vectors then compare left to right as
  // numbers, so 1.9 is older than 1.10.
  a.resize(n, 0);
  b.resize(n, 0);
  return a < b;
}

void SyncDataStorage::Load(std::function<void()> cancelCallback) {
  if (!_handler) {
    engine::log::Error("[SyncDataStorage::Load] No profile to keep the sync in");
    return;
  }
  // The handle is kept so that Timeout can stop this routine.
  _loading = EntryPoint::Ticker().StartRoutine(Loading(std::move(cancelCallback)));
  EntryPoint::Ticker().StartRoutine(Timeout());
}

engine::Routine SyncDataStorage::Loading(std::function<void()> cancelCallback) {
  auto& config = ConfigStorage::Instance();
  engine::WaitUntil until{[&config] { return config.Ready(); }};
  co_await until;

  // With MakeItBannedVersion set, the huge minimum makes practically every version count as too
  // old, which takes the same path as a real minimum from the configuration.
  const std::string minimum = GameSettings::Instance()->MakeItBannedVersion ? "999.999.999" : config.Data().MinVersion;
  if (!DefineHelper::IsWeb() && IsOlderVersion(GameSettings::GameVersion(), minimum)) {
    // Marked as loaded although nothing was fetched, so that Timeout does not bring up cached news
    // behind the update message.
    _isLoaded = true;
    _notSupportedVersion = true;
    engine::log::Warning("[SyncDataStorage::Loading] Version {0} is older than {1}", GameSettings::GameVersion(),
                         minimum);
    if (cancelCallback) cancelCallback();
    if (UpdateMessage()) UpdateMessage()();
    co_return;
  }

  try {
    dal::Settings::DeviceId(DeviceHelper::GetDeviceId());
    dal::Settings::WebHost(config.GetAspHost());
  } catch (const dal::SettingsError& e) {
    engine::log::Error("[SyncDataStorage::Loading] {0}", e.what());
    co_return;
  }

  // The server is asked for a news kit only while none is saved; 0 is the stored default. Later
  // starts reuse the number.
  if (_newsKit->Value() > 0) {
    dal::Settings::NewsKit(_newsKit->Value());
  } else {
    auto enter = dal::GameApi::EnterGame();
    auto enterDone = enter->WaitUntilComplete();
    co_await enterDone;
    if (!enter->Result() || enter->Result()->IsError() || enter->Result()->Value <= 0) {
      engine::log::Error("[SyncDataStorage::Loading] No news kit: {0}", Failure(enter->Exception(), enter->Error()));
      // Leaving with _isLoaded still false lets a running Timeout fall back to the cache.
      co_return;
    }
    _newsKit->SetValue(enter->Result()->Value);
    dal::Settings::NewsKit(enter->Result()->Value);
  }

  auto baseInfo = dal::GameApi::GetGameBaseInfo();
  auto baseInfoDone = baseInfo->WaitUntilComplete();
  co_await baseInfoDone;
  if (!baseInfo->Result() || baseInfo->Result()->IsError()) {
    engine::log::Error("[SyncDataStorage::Loading] No base information: {0}",
                       Failure(baseInfo->Exception(), baseInfo->Error()));
    co_return;
  }
  const dal::GameInfoResponse info = *baseInfo->Result();
  _settings = info.Settings;
  _mainPromo->Init(info.Settings);

  // The games load alongside and are not awaited, but the news is: _isLoaded turns true only once
  // the cross-promotion is ready.
  if (!info.OurGames.empty()) EntryPoint::Ticker().StartRoutine(_ourGames->Init(info.OurGames));
  else engine::log::Error("[SyncDataStorage::Loading] No our games");

  if (!info.News.empty()) co_await _crossPromo->Init(info.News);
  else engine::log::Error("[SyncDataStorage::Loading] No news");
  _isLoaded = true;
}

engine::Routine SyncDataStorage::Timeout() {
  // The first start has no time limit and no fallback. The flag is cleared at once, so the next
  // start is timed.
  if (_isFirstEnter->Value()) {
    _isFirstEnter->SetValue(false);
    co_return;
  }
  co_await engine::WaitForSeconds{TimeoutSeconds};
  if (_isLoaded) co_return;
  engine::log::Warning("[SyncDataStorage::Timeout] No answer from the server in {0} s: showing the last known news",
                       TimeoutSeconds);
  // Loading is stopped before the cache is shown, so a late answer cannot start the
  // cross-promotion a second time.
  _loading.Stop();
  FallBackToCache();
}

void SyncDataStorage::FallBackToCache() {
  if (auto last = _crossPromo->LastPromos(); !last.empty())
    EntryPoint::Ticker().StartRoutine(_crossPromo->Init(std::move(last)));
  _ourGames->LoadLastGames();
}

}  // namespace game
