/*
 * Fetches the remote configuration in a routine that retries after failures, and answers questions
 * from whatever data is held. Load starts the routine at most once at a time; each try downloads
 * the file and hands it to Parse, which replaces _data only when the whole file is valid. Until
 * then the getters work on the built-in defaults. Ready() tells whether loading has finished
 * successfully or was not needed because the game is offline.
 */
#include "game/net/ConfigStorage.hpp"

#include <memory>

#include "engine/core/EnumNames.hpp"
#include "engine/core/JsonArchive.hpp"
#include "engine/core/Log.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/net/FailureSeries.hpp"
#include "game/net/ServerEndpoints.hpp"
#include "game/net/TransferHelper.hpp"

namespace game {
namespace {

constexpr const char* kGooglePlayLink = "https://play.google.com/store/apps/details?id=com.streetline.city";

}  // namespace

void ConfigStorage::Load() {
  if (DefineHelper::IsOffline()) {
    _ready = true;
    return;
  }
  // Stops a second routine from running beside the first. After all tries have failed both flags
  // are false, so a later Load starts a new round.
  if (_loading || _ready) return;
  _loading = true;
  EntryPoint::Ticker().StartRoutine(Loading());
}

bool ConfigStorage::Parse(const std::string& text, ConfigWebData& out, std::string& error) {
  // Populating starts from the defaults, so a field absent from the file keeps its built-in value.
  ConfigWebData parsed = ConfigWebData::Defaults();
  if (!engine::json::PopulateIgnoringCase(text, parsed, &error)) return false;
  // An empty Problem() means the values are acceptable. It also clears error, and out is still
  // untouched if this check fails.
  error = parsed.Problem();
  if (!error.empty()) return false;
  out = std::move(parsed);
  return true;
}

engine::Routine ConfigStorage::Loading() {
  const dal::DataTransportTask task{{}, GetConfigPath()};
  // Without a server every try fails alike: one line says so, the tries
  // after it go to the debug level until the error changes.
  FailureSeries failures;
  const auto report = [&](const std::string& line, int attempt) {
    if (failures.Begins(line))
      engine::log::Error("{0} (trying again every {1} s, {2} tries in all; the built-in configuration applies)", line,
                         Delay, Attempts);
    else engine::log::Debug("{0} (try {1}/{2})", line, attempt + 1, Attempts);
  };
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    // The callbacks share ownership of these results, and each try gets a fresh set, so a callback
    // cannot write into another try's result.
    auto done = std::make_shared<bool>(false);
    auto body = std::make_shared<std::string>();
    auto failure = std::make_shared<std::string>();
    dal::TransferHelper::StartGet(
        task,
        [done, body](const std::string& text) {
          *body = text;
          *done = true;
        },
        [done, failure](const std::string& error) {
          *failure = error.empty() ? "no reply" : error;
          *done = true;
        },
        1, dal::AttemptLog::Quiet);
    // Hands control back to the game until either callback has set done.
    engine::WaitUntil until{[done] { return *done; }};
    co_await until;
    // An empty failure string means success, which is why the error callback replaces an empty
    // message with "no reply".
    if (!failure->empty()) {
      report("[ConfigStorage::Loading] Error: " + *failure, attempt);
    } else {
      std::string error;
      // A file that arrives but does not parse counts as a failed try: _data keeps its values and
      // the file is requested again.
      if (Parse(*body, _data, error)) {
        _ready = true;
        _loading = false;
        engine::log::Info("[ConfigStorage::Loading] Configuration loaded from {0} (try {1})", task.Address,
                          attempt + 1);
        co_return;
      }
      report("[ConfigLoadController::Loading] Exception: " + error, attempt);
    }
    // Also runs after the last try, so a full round of 50 waits 150 seconds of game time besides
    // the transfers.
    co_await engine::WaitForSeconds{Delay};
  }
  // _ready stays false here, so code waiting for Ready() is not released by a failed round.
  _loading = false;
  engine::log::Error("[ConfigStorage::Loading] No configuration after {0} tries; the built-in values stay", Attempts);
}

std::string ConfigStorage::GetAspHost() const {
  switch (GameSettings::Instance()->AspHost) {
    case 1: return _data.AspHost1;
    case 2: return _data.AspHost2;
    case 3: return _data.AspHost3;
    case 4: return _data.AspHost4;
    default:
      engine::log::Error("[ConfigStorage::GetAspHost] Not valid asp host number");
      return {};
  }
}

// A link from the configuration wins over the built-in one. For stores other than Google Play
// there is no built-in link, so the result can be empty.
std::string ConfigStorage::GetShopLink() const {
  if (!_data.ShopLink.empty()) return _data.ShopLink;
  return GameSettings::Instance()->Store == Store::GooglePlay ? kGooglePlayLink : std::string();
}

// The store's enum name becomes part of the file name, so each store reads its own configuration.
std::string ConfigStorage::GetConfigPath() {
  return ServerEndpoints::ConfigBase() + "Config_Pellax_" +
         std::string(engine::EnumToName(GameSettings::Instance()->Store)) + ".json";
}

}  // namespace game
