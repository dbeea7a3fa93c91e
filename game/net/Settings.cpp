/*
 * Holds the client's identity in one lasting State that the static getters and setters share. The
 * setters fill it, and the getters for store, language and game type go through ValueOrFail, which
 * throws while a value is unset.
 */
#include "game/net/Settings.hpp"

#include "game/foundation/SingletonRegistry.hpp"

namespace game::dal {
namespace {

// An empty optional means "never set", which keeps a game type of 0 distinct from none. The
// transport flag has a default instead, so reading it cannot throw.
struct State {
  std::optional<game::Store> _store;
  std::optional<Language> _language;
  std::optional<std::int16_t> _gameType;
  bool UseCustomTransport = false;
};

State& GetState() { return LastingState<State>(); }

template <class T>
T ValueOrFail(const std::optional<T>& value, const char* message) {
  // The message names the missing value and becomes the what() of the exception.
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

bool Settings::HasStore() { return GetState()._store.has_value(); }
bool Settings::HasLanguage() { return GetState()._language.has_value(); }
bool Settings::HasGameType() { return GetState()._gameType.has_value(); }

}  // namespace game::dal
