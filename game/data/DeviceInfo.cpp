/*
 * Collects facts about the machine from system calls, the locale variables and the engine's
 * settings. Read() fills the record in one go, and a query that fails gives a plain fallback
 * instead of an error: one processor, 0 MB or an unknown language. The result is a snapshot that
 * does not follow later changes.
 */
#include "game/data/DeviceInfo.hpp"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "game/data/EngineSettings.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/foundation/DefineHelper.hpp"

namespace game {
namespace {

// Keep the count equal to the number of rows. A larger count would add pairs with an empty code,
// and an empty locale would then match one of them and return an empty name instead of "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> kLanguages{{
    {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},   {"cs", "Czech"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},   {"es", "Spanish"},
    {"et", "Estonian"},   {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},    {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},    {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"nl", "Dutch"},      {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"zh", "Chinese"},
}};

// Respects taskset and cgroups' cpusets, unlike the count of the machine's cores.
int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Process id 0 means the calling thread. The call fails when the kernel's processor mask does
  // not fit in cpu_set_t, and one processor is assumed then.
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

int PhysicalMemoryMb() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf() returns -1 when it cannot tell, so 0 stands for an unknown size.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count may not fit a 32-bit long: 1048576 pages of
  // 4096 bytes give 4096 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string_view LocaleOfMessages() {
  // The order matters: LC_ALL overrides LC_MESSAGES, and LANG is the last resort. A variable set
  // to an empty text counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The returned view points into the environment, so it has to be used before a variable
    // changes.
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

DeviceInfo DeviceInfo::Read() {
  DeviceInfo info;
  info.Platform = DefineHelper::GetPlatform();
  info.IsMobile = ApplicationHelper::IsMobilePlatform();
  info.SystemMemoryMb = PhysicalMemoryMb();
  info.SystemLanguage = LanguageFromLocale(LocaleOfMessages());
  info.GraphicsDevice = EngineSettings::GraphicsDevice();
  info.ProcessorCount = UsableProcessors();
  return info;
}

bool DeviceInfo::SoftwareGraphics() const {
  // An empty renderer name matches none of these and counts as hardware.
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (GraphicsDevice.find(name) != std::string::npos) return true;
  return false;
}

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
  // Without a separator find_first_of() gives npos and the whole text is the code. "C.UTF-8"
  // becomes "C", which is not in the table. The comparison is case-sensitive.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  for (const auto& [iso, name] : kLanguages)
    if (iso == code) return std::string(name);
  return "Unknown";
}

}  // namespace game
