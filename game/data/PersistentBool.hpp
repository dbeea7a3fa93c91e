#pragma once
// A persisted boolean, kept as the handler's own boolean.
#include "game/data/PersistentType.hpp"

namespace game {

class PersistentBool : public PersistentType<bool> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<bool> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    return handler.GetBool(key);
  }
  void SetValue(const std::string& key, const bool& value, IPersistentDataHandler& handler) override {
    handler.SetBool(key, value);
  }
};

}  // namespace game
