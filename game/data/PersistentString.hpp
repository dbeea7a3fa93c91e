#pragma once
// A persisted text, kept as the handler's own text.
#include <string>

#include "game/data/PersistentType.hpp"

namespace game {

class PersistentString : public PersistentType<std::string> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<std::string> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    return handler.GetString(key);
  }
  void SetValue(const std::string& key, const std::string& value, IPersistentDataHandler& handler) override {
    handler.SetString(key, value);
  }
};

}  // namespace game
