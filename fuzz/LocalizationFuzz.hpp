#pragma once
// Arbitrary bytes as the localization table, then every lookup in every language
// (Arabic included, so every text also goes through shaping). Shared by the fuzz
// target and the test that replays its corpus.
#include <string_view>

#include "game/localization/ArabicFixer.hpp"
#include "game/localization/LocalizationController.hpp"

namespace fuzz_localization {

inline void LoadAndLookUp(std::string_view data) {
  using game::LocalizationController;
  (void)game::ArabicFixer::Fix(data);
  (void)game::ArabicFixer::Fix(data, false);
  (void)game::ArabicFixer::Fix(data, true, false);
  if (!LocalizationController::Update(data)) return;
  std::vector<std::string> languages = LocalizationController::KnownLanguages();
  languages.push_back("Arabic");
  for (const std::string& language : languages) {
    LocalizationController::Language().SetValue(language);
    for (const auto& [key, translations] : LocalizationController::KeysValues()) {
      (void)LocalizationController::Get(key);
      (void)LocalizationController::Get(key, 25, "x");
    }
  }
  LocalizationController::Language().SetValue(LocalizationController::Language().DefaultValue());
}

}  // namespace fuzz_localization
