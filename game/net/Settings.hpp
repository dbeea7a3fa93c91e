#pragma once
// The server client's identity for this run: which store and game it speaks
// for, in which language, and whether requests go through the game's own
// transport. Filled once at start-up. Reading a value that was never set throws
// SettingsError with the reason; the request builder turns that into the
// failure of the call.
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "game/net/Language.hpp"
#include "game/foundation/Store.hpp"

namespace game::dal {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  static game::Store MyStore();
  static void MyStore(game::Store store);
  static Language MyLanguage();
  static void MyLanguage(Language language);
  static std::int16_t MyGameType();
  static void MyGameType(std::int16_t gameType);
  static bool UseCustomTransport();
  static void UseCustomTransport(bool use);

  // Whether each was set, for callers that would rather not catch.
  static bool HasStore();
  static bool HasLanguage();
  static bool HasGameType();
};

}  // namespace game::dal
