#pragma once
// The current language: a text value that tells its observers when it is set.
#include <string>

#include "engine/core/Event.hpp"

namespace game {

class LanguageParameter {
 public:
  explicit LanguageParameter(std::string defaultValue) : _defaultValue(defaultValue), _value(std::move(defaultValue)) {}

  const std::string& Value() const { return _value; }
  const std::string& DefaultValue() const { return _defaultValue; }
  // Observers hear every assignment, also of the same text.
  void SetValue(std::string value) {
    _value = std::move(value);
    Changed.Raise(_value);
  }

  engine::Event<const std::string&> Changed;

 private:
  std::string _defaultValue;
  std::string _value;
};

}  // namespace game
