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
  // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without a window.
  std::string GraphicsDevice;
  // The cores this process may run on.
  int ProcessorCount = 1;

  // A renderer that draws on the processor (Mesa's llvmpipe, softpipe or swrast).
  bool SoftwareGraphics() const;

  // This machine: the build's platform, the touch setting, the physical memory,
  // the language of the locale (LC_ALL, LC_MESSAGES, LANG), the window's GL
  // renderer and the cores this process may use.
  static DeviceInfo Read();
  // "ru_RU.UTF-8" -> "Russian", "pt" -> "Portuguese"; "Unknown" for anything else.
  static std::string LanguageFromLocale(std::string_view locale);
};

}  // namespace game
