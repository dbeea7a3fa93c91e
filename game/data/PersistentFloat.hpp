#pragma once
// A persisted 32-bit float, kept as the handler's own 32-bit float.
#include "game/data/PersistentType.hpp"

namespace game {

class PersistentFloat : public PersistentType<float> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<float> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    return handler.GetFloat(key);
  }
  void SetValue(const std::string& key, const float& value, IPersistentDataHandler& handler) override {
    handler.SetFloat(key, value);
  }
};

}  // namespace game
