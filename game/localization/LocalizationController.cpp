/*
 * Turns one CSV text into a table of key to translations by language, and answers text lookups
 * from it. Table, language names, current language and a loaded flag share one State object. Reads
 * go through EnsureLoaded, so the first lookup parses the settings' table. Update builds
 * everything in locals and moves it into the state only after all checks pass. Get then tries the
 * current language, the default language and finally the key itself, and Format fills placeholders
 * into that result.
 */
#include "game/localization/LocalizationController.hpp"

#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "game/catalogs/CsvParser.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/localization/ArabicFixer.hpp"
#include "game/localization/LocalizationSettings.hpp"

namespace game {
namespace {

constexpr std::string_view kKeyColumn = "Key";
constexpr std::string_view kArabic = "Arabic";

struct State {
  // Null until Language() is first called, because the starting value comes from the settings
  // asset.
  std::unique_ptr<ReactiveParameter<std::string>> language;
  LocalizationController::Table keysValues;
  std::vector<std::string> knownLanguages;
  // Set only at the end of a successful Update; while it is false, each table access tries to load
  // again.
  bool loaded = false;
};

State& GetState() { return LastingState<State>(); }

// No empty and no repeated names; every problem is logged.
bool Validate(const std::vector<std::string>& names, std::string_view title) {
  for (const std::string& name : names) {
    if (name.empty()) {
      engine::log::Error("Localization {0} has empty value!", title);
      return false;
    }
  }
  // The views in counts and order point into names, which outlives both. The map sorts its
  // entries, so order keeps the names in first-appearance order for the log. For a, b, a, a the
  // count of a is 3 and the message reports 2 duplicates.
  std::map<std::string_view, int> counts;
  std::vector<std::string_view> order;
  for (const std::string& name : names) {
    if (counts[name]++ == 0) order.push_back(name);
  }
  bool unique = true;
  for (std::string_view name : order) {
    if (counts[name] > 1) {
      engine::log::Error("Localization {0} '{1}' has {2} duplicates!", title, name, counts[name] - 1);
      unique = false;
    }
  }
  return unique;
}

}  // namespace

ReactiveParameter<std::string>& LocalizationController::Language() {
  State& state = GetState();
  if (!state.language)
    state.language = std::make_unique<ReactiveParameter<std::string>>(LocalizationSettings::Instance()->DefaultLanguage);
  return *state.language;
}

void LocalizationController::EnsureLoaded() {
  if (!GetState().loaded) Update();
}

const LocalizationController::Table& LocalizationController::KeysValues() {
  EnsureLoaded();
  return GetState().keysValues;
}

const std::vector<std::string>& LocalizationController::KnownLanguages() {
  EnsureLoaded();
  return GetState().knownLanguages;
}

bool LocalizationController::Update() { return Update(LocalizationSettings::Instance()->Table); }

bool LocalizationController::Update(std::string_view text) {
  // The key column's name is put directly in front of the text, so a header of ",English,Arabic"
  // is parsed as "Key,English,Arabic".
  CsvRows rows = CsvParser::Parse(std::string(kKeyColumn) + std::string(text));
  // The first column holds the keys; every column after it is a language.
  std::vector<std::string> languages(rows.Columns().begin() + 1, rows.Columns().end());
  if (!Validate(languages, "language")) return false;

  std::vector<CsvRow> lines;
  CsvRow row;
  while (rows.Next(row)) lines.push_back(std::move(row));
  // Next also ends the loop on a read error, so Failed has to be asked before the collected lines
  // count as the whole table.
  if (rows.Failed()) {
    engine::log::Error("Localization table can't be read: {0}", rows.Error());
    return false;
  }
  std::vector<std::string> keys;
  keys.reserve(lines.size());
  for (const CsvRow& line : lines) keys.push_back(line.Cells().front());
  // Once this passes, each line has its own key, so table[...] below starts from an empty map for
  // each line and no line merges into another.
  if (!Validate(keys, "key")) return false;

  Table table;
  table.reserve(lines.size());
  for (const CsvRow& line : lines) {
    Translations& translations = table[line.Cells().front()];
    // Cell 0 is the key, so translations start at 1; cell i belongs to the language in column i.
    // Empty cells are stored too, and TryTranslation rejects them at lookup.
    for (std::size_t i = 1; i < line.Cells().size(); ++i) translations.emplace(line.Columns()[i], line.Cells()[i]);
  }
  // No failure return follows this point, so table, languages and flag change together.
  State& state = GetState();
  state.keysValues = std::move(table);
  state.knownLanguages = std::move(languages);
  state.loaded = true;
  return true;
}

// Writes text only on success. A missing language and an empty translation are logged differently,
// but both make Get move on to its fallback.
bool LocalizationController::TryTranslation(const Translations& translations, std::string_view key,
                                            const std::string& language, std::string& text) {
  const auto found = translations.find(language);
  if (found == translations.end()) {
    engine::log::Error("Localization key '{0}' translation for language '{1}' not found!", key, language);
    return false;
  }
  if (found->second.empty()) {
    engine::log::Error("Localization key '{0}' translation for language '{1}' is empty!", key, language);
    return false;
  }
  text = found->second;
  return true;
}

std::string LocalizationController::Get(std::string_view key) {
  if (key.empty()) {
    engine::log::Error("Localization key is empty!");
    return {};
  }
  const Table& table = KeysValues();
  const auto found = table.find(key);
  if (found == table.end()) {
    engine::log::Error("Localization key '{0}' not found!", key);
    return std::string(key);
  }
  const std::string& current = Language().Value();
  const std::string& fallback = LocalizationSettings::Instance()->DefaultLanguage;
  std::string text;
  // The fallback is tried only if it differs from the current language; otherwise the same miss
  // would be logged twice. With "Arabic" current and "English" as default, an empty Arabic cell
  // yields the English text.
  if (!TryTranslation(found->second, key, current, text) &&
      (current == fallback || !TryTranslation(found->second, key, fallback, text))) {
    engine::log::Error("Localization key '{0}' translation not found!", key);
    return std::string(key);
  }
  return current == kArabic ? ArabicFixer::Fix(text) : text;
}

std::string LocalizationController::DirectionMark() { return Language().Value() == kArabic ? "\u200F" : ""; }

// The text arrives already looked up, and shaped for Arabic. A malformed placeholder, or "{1}"
// with a single argument, makes vformat throw; the unfilled text is then returned so the caller
// still has something to show.
std::string LocalizationController::Format(std::string_view key, std::string text, fmt::format_args args) {
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error& error) {
    engine::log::Error("[LocalizationController::Get] Can't fill in the text of '{0}': {1}", key, error.what());
    return text;
  }
}

}  // namespace game
