/*
 * Derives a stable device id by hashing the first non-empty machine id it can read, unless the
 * game settings fix one.
 */
#include "game/net/DeviceHelper.hpp"

#include <openssl/evp.h>

#include <fstream>

#include <fmt/format.h>

#include "game/foundation/GameSettings.hpp"

namespace game {
namespace {

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace

std::string DeviceHelper::GetDeviceId() {
  if (const auto& fixed = GameSettings::Instance()->DeviceIdInEditor; !fixed.empty()) return fixed;
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (in && std::getline(in, machine) && !machine.empty()) break;
  }
  if (machine.empty()) machine = "unknown-machine";
  // SHA-256 gives 64 hex digits, of which the first 32 (128 bits) are kept. Changing the prefix or
  // the length would give existing devices new ids.
  return Sha256Hex("streetline:" + machine).substr(0, 32);
}

}  // namespace game
