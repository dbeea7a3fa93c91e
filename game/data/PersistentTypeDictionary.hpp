#pragma once
// A keyed family of persisted values (one per car, per upgrade, per news item).
// The member for family key k is stored under "<base key>_<k>" ("engine_levels_3",
// "engine_levels_-1"); members are created on first use and then kept, so each
// key has exactly one value object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Event.hpp"
#include "game/data/IPersistentDataHandler.hpp"

namespace game {

template <class TKey, class TPersistent, class TValue>
class PersistentTypeDictionary {
 public:
  using DefaultValueGetter = std::function<TValue(const TKey&)>;

  // The family key and the member's new value, after the member's own Changed.
  engine::Event<const TKey&, const TValue&> Changed;

  PersistentTypeDictionary(std::string key, IPersistentDataHandler& handler, DefaultValueGetter defaultValueGetter)
      : _key(std::move(key)), _handler(&handler), _defaultValueGetter(std::move(defaultValueGetter)) {}
  PersistentTypeDictionary(const PersistentTypeDictionary&) = delete;
  PersistentTypeDictionary& operator=(const PersistentTypeDictionary&) = delete;

  const TValue& Get(const TKey& familyKey) { return GetPersistentType(familyKey).Value(); }

  void Set(const TKey& familyKey, TValue value) {
    auto& member = GetPersistentType(familyKey);
    member.SetValue(std::move(value));
    Changed.Raise(familyKey, member.Value());
  }

  // The member's value (its default when nothing is stored); true when something is stored.
  bool TryGetValue(const TKey& familyKey, TValue& value) {
    auto& member = GetPersistentType(familyKey);
    value = member.Value();
    return member.HasKey();
  }

  // The member itself, for code that observes one member.
  TPersistent& GetPersistentType(const TKey& familyKey) {
    auto found = _persistentTypes.find(familyKey);
    if (found != _persistentTypes.end()) return *found->second;
    TValue defaultValue = _defaultValueGetter ? _defaultValueGetter(familyKey) : TValue{};
    auto member = std::make_unique<TPersistent>(fmt::format("{}_{}", _key, KeyText(familyKey)), *_handler,
                                                std::move(defaultValue));
    return *_persistentTypes.emplace(familyKey, std::move(member)).first->second;
  }

 private:
  static auto KeyText(const TKey& familyKey) {
    if constexpr (std::is_enum_v<TKey>) return static_cast<std::underlying_type_t<TKey>>(familyKey);
    else return familyKey;
  }

  std::map<TKey, std::unique_ptr<TPersistent>> _persistentTypes;
  std::string _key;
  IPersistentDataHandler* _handler;
  DefaultValueGetter _defaultValueGetter;
};

}  // namespace game
