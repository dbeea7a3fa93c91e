#pragma once
// Every visible text by key, from one table holding all languages side by side.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/TextHash.hpp"
#include "game/foundation/ReactiveParameter.hpp"

namespace game {

class LocalizationController {
 public:
  // Language name -> text.
  using Translations = std::unordered_map<std::string, std::string, engine::TextHash, std::equal_to<>>;
  using Table = std::unordered_map<std::string, Translations, engine::TextHash, std::equal_to<>>;

  // Starts at the settings' default language; the player options set it.
  static ReactiveParameter<std::string>& Language();

  // Both load the table on first use (and again after a load that failed validation).
  static const Table& KeysValues();
  static const std::vector<std::string>& KnownLanguages();

  // (Re)loads from the settings' table, or from `text`. False when the text is not a
  // valid table (logged); what was loaded before stays.
  static bool Update();
  static bool Update(std::string_view text);

  // The text in the current language, else in the default language, else the key itself
  // (an empty text for an empty key); every miss is logged. Arabic comes shaped.
  static std::string Get(std::string_view key);
  // A right-to-left mark when the current language reads right to left, else nothing: put
  // before a line composed of several texts whose first word may be a Latin one.
  static std::string DirectionMark();
  // The text with "{0}", "{1}" ... filled in.
  template <class... A>
  static std::string Get(std::string_view key, const A&... args) {
    return Format(key, Get(key), fmt::make_format_args(args...));
  }

 private:
  static std::string Format(std::string_view key, std::string text, fmt::format_args args);
  static bool TryTranslation(const Translations& translations, std::string_view key, const std::string& language,
                             std::string& text);
  static void EnsureLoaded();
};

}  // namespace game
