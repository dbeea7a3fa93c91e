#pragma once
// A persisted 64-bit integer, kept as its decimal text ("-5000000000").
#include <cstdint>

#include "game/data/PersistentType.hpp"

namespace game {

class PersistentLong : public PersistentType<std::int64_t> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<std::int64_t> GetValue(const std::string& key, IPersistentDataHandler& handler) override;
  void SetValue(const std::string& key, const std::int64_t& value, IPersistentDataHandler& handler) override;
};

}  // namespace game
