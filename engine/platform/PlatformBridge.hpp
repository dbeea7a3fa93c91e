#pragma once
// The door to platform libraries that live outside the game (an Android
// library's classes, a web page's SDK): objects created by class name and
// methods called by name. A listener passed as an argument is how the other
// side calls back, by method name.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::platform {

class BridgeListener {
 public:
  virtual ~BridgeListener() = default;
  // The interface the other side sees this listener as (a Java interface's
  // full name); empty when the other side takes any listener.
  virtual std::string InterfaceName() const { return {}; }
  // The other side calls `method` (for example "onRewarded"). The bridge
  // delivers every call on the main thread.
  virtual void Invoke(const std::string& method) = 0;
};

using BridgeValue = std::variant<std::monostate, bool, std::int64_t, std::string, std::vector<std::string>,
                                 std::shared_ptr<BridgeListener>>;

class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;
  // An id above 0, or 0 when the class is not there.
  virtual int CreateObject(const std::string& className) = 0;
  virtual BridgeValue Call(int object, const std::string& method, std::vector<BridgeValue> args) = 0;
  virtual BridgeValue CallStatic(const std::string& className, const std::string& method,
                                 std::vector<BridgeValue> args) = 0;
};

// Reads a bool answer; anything else counts as false.
inline bool AsBool(const BridgeValue& value) {
  const bool* b = std::get_if<bool>(&value);
  return b && *b;
}

}  // namespace engine::platform
