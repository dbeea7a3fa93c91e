#pragma once
// A persisted enumeration member, kept as the decimal text of its underlying
// value ("2"). Reading also takes a member name when the enumeration has names
// (STREETLINE_ENUM_NAMES).
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/EnumNames.hpp"
#include "game/data/PersistentType.hpp"
#include "game/data/StoredText.hpp"

namespace game {

template <class E>
  requires std::is_enum_v<E>
class PersistentEnum : public PersistentType<E> {
 public:
  using PersistentType<E>::PersistentType;
  using PersistentType<E>::SetValue;

 protected:
  using Underlying = std::underlying_type_t<E>;

  std::optional<E> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    const std::string text = handler.GetString(key);
    if (const auto number = stored_text::ParseInt64(text)) {
      if (std::in_range<Underlying>(*number)) return static_cast<E>(static_cast<Underlying>(*number));
      return stored_text::ReportUnreadable("PersistentEnum", key, text, "out of range");
    }
    if (const auto member = engine::EnumFromName<E>(text)) return member;
    return stored_text::ReportUnreadable("PersistentEnum", key, text);
  }

  void SetValue(const std::string& key, const E& value, IPersistentDataHandler& handler) override {
    handler.SetString(key, std::to_string(static_cast<Underlying>(value)));
  }
};

}  // namespace game
