#include "game/net/Settings.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game::dal {
namespace {

struct State {
  std::optional<game::Store> _store;
  std::optional<Language> _language;
  std::optional<std::int16_t> _gameType;
  std::string _webHost;
  std::optional<std::int64_t> _newsKit;
  std::string _deviceId;
  bool IsDebug = false;
  bool UseCustomTransport = false;
};

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

State& GetState() { return LastingState<State>(); }

template <class T>
T ValueOrFail(const std::optional<T>& value, const char* message) {
  if (!value) throw SettingsError(message);
  return *value;
}

}  // namespace

game::Store Settings::MyStore() {
  return ValueOrFail(GetState()._store, "No store in DAL (Possible not yet init)");
}
void Settings::MyStore(game::Store store) { GetState()._store = store; }

Language Settings::MyLanguage() {
  return ValueOrFail(GetState()._language, "No language in DAL (Possible not yet init)");
}
void Settings::MyLanguage(Language language) { GetState()._language = language; }

std::int16_t Settings::MyGameType() {
  return ValueOrFail(GetState()._gameType, "No game in DAL (Possible not yet init)");
}
void Settings::MyGameType(std::int16_t gameType) { GetState()._gameType = gameType; }

bool Settings::UseCustomTransport() { return GetState().UseCustomTransport; }
void Settings::UseCustomTransport(bool use) { GetState().UseCustomTransport = use; }

std::string Settings::WebHost() {
  if (GetState()._webHost.empty()) {
    engine::log::Info("[DAL]WebHost in DAL is NULL or Empty");
    throw SettingsError("WebHost in DAL is NULL or Empty");
  }
  return GetState()._webHost;
}
void Settings::WebHost(const std::string& host) {
  if (Blank(host)) {
    engine::log::Info("[DAL]Value (from set) WebHost DAL is NULL or Empty");
    throw SettingsError("Value (from set) WebHost DAL is NULL or Empty");
  }
  GetState()._webHost = host;
  engine::log::Info("[DAL]WebHost in DAL changed on {0}", host);
}

std::int64_t Settings::NewsKit() {
  if (!GetState()._newsKit) {
    engine::log::Error("[DAL] Not exists newsKit");
    return 0;
  }
  return *GetState()._newsKit;
}
void Settings::NewsKit(std::int64_t kit) { GetState()._newsKit = kit; }

std::string Settings::DeviceId() {
  if (GetState()._deviceId.empty()) {
    engine::log::Error("[DAL] No DeviceId in DAL");
    throw SettingsError("No DeviceId in DAL");
  }
  return GetState()._deviceId;
}
void Settings::DeviceId(const std::string& id) {
  if (Blank(id)) {
    engine::log::Error("[DAL] Not correct value for DeviceId");
    throw SettingsError("Not correct value for DeviceId");
  }
  GetState()._deviceId = id;
}

bool Settings::IsDebug() { return GetState().IsDebug; }
void Settings::IsDebug(bool debug) { GetState().IsDebug = debug; }

bool Settings::HasStore() { return GetState()._store.has_value(); }
bool Settings::HasLanguage() { return GetState()._language.has_value(); }
bool Settings::HasGameType() { return GetState()._gameType.has_value(); }

}  // namespace game::dal
