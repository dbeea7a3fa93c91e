#pragma once
// A value kept between runs under one text key: read from the store on the
// first read of Value() and cached, written through on every SetValue (even an
// unchanged one), observable through Changed.
//
// Keep one object per key: each caches its value, so a second object bound to
// the same key would not see the first one's writes.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.hpp"
#include "game/data/IPersistentDataHandler.hpp"

namespace game {

template <class T>
class PersistentType {
 public:
  engine::Event<const T&> Changed;

  PersistentType(std::string key, IPersistentDataHandler& handler, T defaultValue)
      : _key(std::move(key)), _handler(&handler), _defaultValue(std::move(defaultValue)) {}
  virtual ~PersistentType() = default;
  PersistentType(const PersistentType&) = delete;
  PersistentType& operator=(const PersistentType&) = delete;

  // The stored value, or the default while nothing (readable) is stored. Reading
  // never writes; a stored text that does not convert back logs an error, reads
  // as the default and stays in the store until the next SetValue.
  const T& Value() {
    if (!_isValueAssigned) {
      std::optional<T> stored;
      if (HasKey()) stored = GetValue(_key, *_handler);
      _value = stored ? std::move(*stored) : _defaultValue;
      _isValueAssigned = true;
    }
    return _value;
  }

  void SetValue(T value) {
    _value = std::move(value);
    _isValueAssigned = true;
    SetValue(_key, _value, *_handler);
    Changed.Raise(_value);
  }

  bool HasKey() const { return _handler->HasKey(_key); }
  const std::string& Key() const { return _key; }

 protected:
  // The conversion to and from the stored form; nullopt when it does not convert back.
  virtual std::optional<T> GetValue(const std::string& key, IPersistentDataHandler& handler) = 0;
  virtual void SetValue(const std::string& key, const T& value, IPersistentDataHandler& handler) = 0;

  const T& DefaultValue() const { return _defaultValue; }

 private:
  std::string _key;
  IPersistentDataHandler* _handler;
  T _defaultValue;
  T _value{};
  bool _isValueAssigned = false;
};

}  // namespace game
