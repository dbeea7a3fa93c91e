#pragma once
// What the player options need to know about the device for their defaults.
#include <string>
#include <string_view>

#include "game/foundation/Platform.hpp"

namespace game {

struct DeviceInfo {
  game::Platform Platform = game::Platform::Android;
  // A phone or tablet: touch controls, phone-only frame rate and resolution rules.
  bool IsMobile = false;
  int SystemMemoryMb = 0;
  // The system language by its English name ("Russian"), "Unknown" when not recognised.
  std::string SystemLanguage = "Unknown";

  // This machine: the build's platform, the touch setting, the physical memory
  // and the language of the locale (LC_ALL, LC_MESSAGES, LANG).
  static DeviceInfo Read();
  // "ru_RU.UTF-8" -> "Russian", "pt" -> "Portuguese"; "Unknown" for anything else.
  static std::string LanguageFromLocale(std::string_view locale);
};

}  // namespace game
