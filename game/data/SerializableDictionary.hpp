#pragma once
// A map written at design time as a list of pairs: {"_items": [{"Key": ..., "Value": ...}]}.
// After loading, the map holds the pairs in list order; a repeated key is
// reported and its first pair kept.
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/Log.hpp"

namespace game {

template <class TKey, class TValue>
struct SerializableKeyValuePair {
  TKey Key{};
  TValue Value{};

  void Visit(engine::Archive& a) {
    a.Field("Key", Key);
    a.Field("Value", Value);
  }
};

template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Map = std::map<TKey, TValue>;

  void Visit(engine::Archive& a) { a.Field("_items", _items); }

  void OnAfterLoad() {
    _map.clear();
    for (const auto& item : _items) {
      if (!_map.emplace(item.Key, item.Value).second)
        engine::log::Error("[SerializableDictionary::OnAfterLoad] Key '{0}' is listed twice; the first one is kept",
                           KeyText(item.Key));
    }
  }

  // Adds a pair at run time; false (and nothing added) when the key is taken.
  bool Add(TKey key, TValue value) {
    if (_map.contains(key)) return false;
    _items.push_back({key, value});
    _map.emplace(std::move(key), std::move(value));
    return true;
  }

  bool ContainsKey(const TKey& key) const { return _map.contains(key); }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto found = _map.find(key);
    if (found == _map.end()) return false;
    value = found->second;
    return true;
  }
  std::size_t Count() const { return _map.size(); }
  const Map& Items() const { return _map; }
  typename Map::const_iterator begin() const { return _map.begin(); }
  typename Map::const_iterator end() const { return _map.end(); }

 private:
  static auto KeyText(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>) return static_cast<std::underlying_type_t<TKey>>(key);
    else return key;
  }

  std::vector<SerializableKeyValuePair<TKey, TValue>> _items;
  Map _map;
};

}  // namespace game
