#pragma once
// Where persisted values live: a key-value store of texts, 32-bit floats,
// 32-bit ints and booleans. Getters return the type's zero value ("", 0, false)
// when nothing of that type is stored under the key.
#include <cstdint>
#include <string>

namespace game {

class IPersistentDataHandler {
 public:
  virtual ~IPersistentDataHandler() = default;

  virtual std::string GetString(const std::string& key) = 0;
  virtual void SetString(const std::string& key, const std::string& text) = 0;
  virtual float GetFloat(const std::string& key) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::int32_t GetInt(const std::string& key) = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual bool GetBool(const std::string& key) = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
};

}  // namespace game
