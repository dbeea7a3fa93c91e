#pragma once
// A persisted date-time, kept as its milliseconds since 1970-01-01 00:00:00
// of the same wall clock ("1000", "-1000"). No time-zone conversion is made.
#include "game/data/DateTime.hpp"
#include "game/data/PersistentType.hpp"

namespace game {

class PersistentDateTime : public PersistentType<DateTime> {
 public:
  using PersistentType::PersistentType;
  using PersistentType::SetValue;

 protected:
  std::optional<DateTime> GetValue(const std::string& key, IPersistentDataHandler& handler) override;
  void SetValue(const std::string& key, const DateTime& value, IPersistentDataHandler& handler) override;
};

}  // namespace game
