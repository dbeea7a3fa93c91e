#include "game/net/ConfigStorage.hpp"

#include <memory>

#include "engine/core/EnumNames.hpp"
#include "engine/core/JsonArchive.hpp"
#include "engine/core/Log.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/RoutineContainer.hpp"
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
  if (_loading || _ready) return;
  _loading = true;
  EntryPoint::Ticker().StartRoutine(Loading());
}

bool ConfigStorage::Parse(const std::string& text, ConfigWebData& out, std::string& error) {
  ConfigWebData parsed = ConfigWebData::Defaults();
  if (!engine::json::PopulateIgnoringCase(text, parsed, &error)) return false;
  error = parsed.Problem();
  if (!error.empty()) return false;
  out = std::move(parsed);
  return true;
}

engine::Routine ConfigStorage::Loading() {
  const dal::DataTransportTask task{{}, GetConfigPath()};
  for (int attempt = 0; attempt < Attempts; ++attempt) {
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
        1);
    engine::WaitUntil until{[done] { return *done; }};
    co_await until;
    if (!failure->empty()) {
      engine::log::Error("[ConfigStorage::Loading] Error: {0}", *failure);
    } else {
      std::string error;
      if (Parse(*body, _data, error)) {
        _ready = true;
        _loading = false;
        engine::log::Info("[ConfigStorage::Loading] Configuration loaded from {0}", task.Address);
        co_return;
      }
      engine::log::Error("[ConfigLoadController::Loading] Exception: {0}", error);
    }
    co_await engine::WaitForSeconds{Delay};
  }
  _loading = false;
  engine::log::Error("[ConfigStorage::Loading] No configuration after {0} attempts; the built-in values stay",
                     Attempts);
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

std::string ConfigStorage::GetShopLink() const {
  if (!_data.ShopLink.empty()) return _data.ShopLink;
  return GameSettings::Instance()->Store == Store::GooglePlay ? kGooglePlayLink : std::string();
}

std::string ConfigStorage::GetConfigPath() {
  return ServerEndpoints::ConfigBase() + "Config_Pellax_" +
         std::string(engine::EnumToName(GameSettings::Instance()->Store)) + ".json";
}

}  // namespace game
