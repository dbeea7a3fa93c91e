/*
 * Seals each value as text with a keyed checksum on its way into the store and verifies it on the
 * way out. The typed setters end in Write; the getters and HasKey end in Read, which checks an
 * entry with Unseal and turns to the store's backup when that fails. Both directions share
 * Checksum and the secret loaded by the constructor, so changing the message layout or the secret
 * makes existing entries unreadable.
 */
#include "game/data/ObscuredPrefsDataHandler.hpp"

#include <charconv>
#include <random>
#include <vector>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/Log.hpp"
#include "engine/storage/Base64.hpp"
#include "engine/storage/Preferences.hpp"

namespace game {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kChecksumBytes = 16;
constexpr char kString = 's', kInt = 'i', kFloat = 'f';

// Each byte gives two digits, zero-padded, so bytes 10 and 255 become "0aff" and the length is
// always twice the count.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) out += fmt::format("{:02x}", bytes[i]);
  return out;
}

std::string EntryKey(const std::string& key) { return std::string(ObscuredPrefsDataHandler::kKeyPrefix) + key; }

// The whole text must be the number: "12" gives 12, while "12x", an empty text or an out-of-range
// value gives nullopt.
template <class N>
std::optional<N> ParseNumber(const std::string& text) {
  N value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ObscuredPrefsDataHandler::ObscuredPrefsDataHandler() : ObscuredPrefsDataHandler(engine::Preferences::Get()) {}

ObscuredPrefsDataHandler::ObscuredPrefsDataHandler(engine::PreferenceStore& store) : _store(store) {
  LoadOrCreateSecret();
}

void ObscuredPrefsDataHandler::LoadOrCreateSecret() {
  _secret = _store.GetString(kSecretKey);
  // Only the length is tested: 32 bytes make 64 hex digits. Any other length brings a new secret,
  // under which entries sealed with the old one no longer verify.
  if (_secret.size() == kSecretBytes * 2) return;
  unsigned char bytes[kSecretBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  _secret = Hex(bytes, sizeof bytes);
  _store.SetString(kSecretKey, _secret);
}

// Key and type are part of the message, so an entry copied to another key, or given another type
// letter, fails the check.
std::string ObscuredPrefsDataHandler::Checksum(const std::string& key, char type, std::string_view payload) const {
  std::string message = key;
  message += '\0';
  message += type;
  message += ':';
  message += payload;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), _secret.data(), static_cast<int>(_secret.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
  // SHA-256 yields 32 bytes; keeping 16 gives a checksum of 32 hex digits.
  return Hex(digest, std::min<std::size_t>(length, kChecksumBytes));
}

// Base64 contains no colon, so a text such as "a:b" cannot disturb the split in Unseal. The
// integer 12 is stored as "i:MTI=:" followed by its checksum.
void ObscuredPrefsDataHandler::Write(const std::string& key, char type, std::string_view text) {
  const std::string payload = engine::base64::Encode(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  _store.SetString(EntryKey(key), fmt::format("{}:{}:{}", type, payload, Checksum(key, type, payload)));
}

std::optional<std::string> ObscuredPrefsDataHandler::Unseal(const std::string& key, const std::string& entry) const {
  const auto first = entry.find(':');
  const auto last = entry.rfind(':');
  // The type is a single character, so the first colon must be at index 1 with another after it.
  // In "i:MTI=:" the colons are at 1 and 6, which leaves 4 payload characters from index 2. An
  // empty payload passes, as an empty string needs.
  if (entry.size() < 2 || first != 1 || last <= first) return std::nullopt;
  const std::string_view payload = std::string_view(entry).substr(2, last - 2);
  const std::string expected = Checksum(key, entry[0], payload);
  const std::string_view stored = std::string_view(entry).substr(last + 1);
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides.
  if (stored.size() != expected.size() || CRYPTO_memcmp(stored.data(), expected.data(), expected.size()) != 0)
    return std::nullopt;
  const auto plain = engine::base64::Decode(payload);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

std::optional<std::string> ObscuredPrefsDataHandler::Read(const std::string& key, char type) {
  const std::string entryKey = EntryKey(key);
  std::optional<std::string> entry;
  if (_store.HasKey(entryKey)) entry = _store.GetString(entryKey);
  std::optional<std::string> plain = entry ? Unseal(key, *entry) : std::nullopt;
  if (!plain) {
    // A damaged or lost value comes back from the last run's backup, never from a default
    // that may be more (or less) than the player had.
    if (auto saved = _store.BackupString(entryKey)) {
      if (auto fromBackup = Unseal(key, *saved)) {
        engine::log::Warning("[ObscuredPrefsDataHandler::Read] The value of '{0}' {1}; the backup's value is used", key,
                             entry ? "was changed outside the game" : "is missing");
        // Puts the intact entry back so later reads find it in the store; this has to come before
        // saved is moved from.
        _store.SetString(entryKey, *saved);
        // The type test below looks at entry, which until here is empty or holds the damaged text.
        entry = std::move(saved);
        plain = std::move(fromBackup);
      }
    }
  }
  // A key with no entry is an ordinary case and stays silent; only an entry that failed its check
  // is logged.
  if (!plain) {
    if (entry)
      engine::log::Warning(
          "[ObscuredPrefsDataHandler::Read] The value of '{0}' was changed outside the game; it is ignored", key);
    return std::nullopt;
  }
  // An intact entry of another type reads as absent and is left in the store unchanged.
  if (type != '\0' && (*entry)[0] != type) return std::nullopt;
  return plain;
}

std::string ObscuredPrefsDataHandler::GetString(const std::string& key) { return Read(key, kString).value_or(""); }
void ObscuredPrefsDataHandler::SetString(const std::string& key, const std::string& text) { Write(key, kString, text); }

float ObscuredPrefsDataHandler::GetFloat(const std::string& key) {
  const auto text = Read(key, kFloat);
  return text ? ParseNumber<float>(*text).value_or(0.0f) : 0.0f;
}
void ObscuredPrefsDataHandler::SetFloat(const std::string& key, float value) {
  // The default format writes the shortest digits that parse back to the same float, so 0.1f is
  // stored as "0.1".
  Write(key, kFloat, fmt::format("{}", value));
}

std::int32_t ObscuredPrefsDataHandler::GetInt(const std::string& key) {
  const auto text = Read(key, kInt);
  return text ? ParseNumber<std::int32_t>(*text).value_or(0) : 0;
}
void ObscuredPrefsDataHandler::SetInt(const std::string& key, std::int32_t value) {
  Write(key, kInt, std::to_string(value));
}

// Booleans share the integer type, so any positive stored integer reads as true.
bool ObscuredPrefsDataHandler::GetBool(const std::string& key) { return GetInt(key) > 0; }
void ObscuredPrefsDataHandler::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

// Goes through the full check, so a damaged entry without a good backup counts as absent, and a
// call may restore one from the backup.
bool ObscuredPrefsDataHandler::HasKey(const std::string& key) { return Read(key, '\0').has_value(); }

}  // namespace game
