#include <cstddef>
#include <cstdint>

#include "engine/core/Log.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "game/localization/ArabicFixer.hpp"
#include "game/localization/LocalizationController.hpp"

namespace fuzz {

void FuzzLocalization(std::string_view data) {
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

}  // namespace fuzz

#ifdef STREETLINE_LIBFUZZER
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzLocalization(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
