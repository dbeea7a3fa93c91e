#pragma once
// A persisted 32-bit integer, kept as the handler's own integer.
#include <cstdint>

#include "game/data/PersistentType.hpp"

namespace game {

class PersistentInt : public PersistentType<std::int32_t> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<std::int32_t> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    return handler.GetInt(key);
  }
  void SetValue(const std::string& key, const std::int32_t& value, IPersistentDataHandler& handler) override {
    handler.SetInt(key, value);
  }
};

}  // namespace game
