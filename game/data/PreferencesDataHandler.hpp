#pragma once
// Persisted values straight in the preference store. A boolean is the integer
// 1 or 0 and reads as true for any stored integer above 0.
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/IPersistentDataHandler.hpp"

namespace game {

class PreferencesDataHandler : public IPersistentDataHandler {
 public:
  // Over the game's store (engine::Preferences).
  PreferencesDataHandler();
  explicit PreferencesDataHandler(engine::PreferenceStore& store);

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
  engine::PreferenceStore& _store;
};

}  // namespace game
