#pragma once
// Persisted values that hand edits cannot change unnoticed.
//
// Each value is kept under "obscured." + key as "<type>:<Base64 of the value's
// text>:<checksum>", where the checksum is an HMAC-SHA256 (first 16 bytes, in
// hex) over the key, the type and the value, keyed with a random secret made
// for this install and kept under kSecretKey. A value whose checksum does not
// match, or a value that is missing, is taken from the last run's backup when the
// backup holds it intact, and reads as absent otherwise (the default). This guards
// against casual edits of the profile file, not against someone who reads the
// secret out of it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.hpp"
#include "game/data/IPersistentDataHandler.hpp"

namespace game {

class ObscuredPrefsDataHandler : public IPersistentDataHandler {
 public:
  static constexpr std::string_view kKeyPrefix = "obscured.";
  static constexpr std::string_view kSecretKey = "obscured_prefs_secret";

  // Over the game's store (engine::Preferences).
  ObscuredPrefsDataHandler();
  explicit ObscuredPrefsDataHandler(engine::PreferenceStore& store);

  std::string GetString(const std::string& key) override;
  void SetString(const std::string& key, const std::string& text) override;
  float GetFloat(const std::string& key) override;
  void SetFloat(const std::string& key, float value) override;
  std::int32_t GetInt(const std::string& key) override;
  void SetInt(const std::string& key, std::int32_t value) override;
  bool GetBool(const std::string& key) override;
  void SetBool(const std::string& key, bool value) override;
  bool HasKey(const std::string& key) override;

 private:
  // The value's text when an intact entry of `type` is stored ('\0': any type).
  std::optional<std::string> Read(const std::string& key, char type);
  // The text of an entry whose checksum holds.
  std::optional<std::string> Unseal(const std::string& key, const std::string& entry) const;
  void Write(const std::string& key, char type, std::string_view text);
  std::string Checksum(const std::string& key, char type, std::string_view payload) const;
  void LoadOrCreateSecret();

  engine::PreferenceStore& _store;
  std::string _secret;
};

}  // namespace game
