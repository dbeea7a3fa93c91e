#pragma once
// The desktop's platform bridge: no platform library exists here, so every
// call is recorded and answered from a table. Tests read the calls and play
// the other side by invoking the listeners it was handed.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformBridge.hpp"

namespace engine::platform {

struct BridgeCall {
  std::string className;
  std::string method;  // "<new>" for a creation
  int object = 0;      // 0 for a static call
  std::vector<BridgeValue> args;
};

class BridgeRecorder : public PlatformBridge {
 public:
  int CreateObject(const std::string& className) override;
  BridgeValue Call(int object, const std::string& method, std::vector<BridgeValue> args) override;
  BridgeValue CallStatic(const std::string& className, const std::string& method,
                         std::vector<BridgeValue> args) override;

  // What calls of `method` on objects (or statics) of `className` return.
  void Answer(const std::string& className, const std::string& method, BridgeValue value);
  // Classes that cannot be created (CreateObject gives 0).
  void Refuse(const std::string& className) { _refused.push_back(className); }

  const std::vector<BridgeCall>& Calls() const { return _calls; }
  std::size_t CountOf(const std::string& method) const;
  // The listener most recently passed to any call, or none.
  std::shared_ptr<BridgeListener> LastListener() const { return _lastListener; }
  const std::string& ClassOf(int object) const;

 private:
  BridgeValue Record(const std::string& className, const std::string& method, int object,
                     std::vector<BridgeValue> args);
  std::vector<BridgeCall> _calls;
  std::vector<std::string> _classes;  // index = id - 1
  std::vector<std::string> _refused;
  std::map<std::pair<std::string, std::string>, BridgeValue> _answers;
  std::shared_ptr<BridgeListener> _lastListener;
};

}  // namespace engine::platform
