/*
 * Stands in for a platform bridge by logging calls and replying from a table. Instance and static
 * calls both end in Record, which keeps the latest listener and looks up the answer by class and
 * method.
 */
#include "engine/platform/BridgeRecorder.hpp"

#include <algorithm>

namespace engine::platform {

// A refused class returns 0 and leaves no entry in the call log. Otherwise the id is the list size
// after the push, so the first object is 1 and 0 stays free for static calls.
int BridgeRecorder::CreateObject(const std::string& className) {
  if (std::find(_refused.begin(), _refused.end(), className) != _refused.end()) return 0;
  _classes.push_back(className);
  const int id = static_cast<int>(_classes.size());
  _calls.push_back({className, "<new>", id, {}});
  return id;
}

// An unknown id yields a reference to a static empty string, so the reference stays valid.
const std::string& BridgeRecorder::ClassOf(int object) const {
  static const std::string none;
  if (object < 1 || object > static_cast<int>(_classes.size())) return none;
  return _classes[static_cast<std::size_t>(object) - 1];
}

BridgeValue BridgeRecorder::Call(int object, const std::string& method, std::vector<BridgeValue> args) {
  return Record(ClassOf(object), method, object, std::move(args));
}

BridgeValue BridgeRecorder::CallStatic(const std::string& className, const std::string& method,
                                       std::vector<BridgeValue> args) {
  return Record(className, method, 0, std::move(args));
}

BridgeValue BridgeRecorder::Record(const std::string& className, const std::string& method, int object,
                                   std::vector<BridgeValue> args) {
  // Listeners must be picked out before args is moved into the log; with several in one call, the
  // last wins.
  for (const auto& arg : args)
    if (const auto* listener = std::get_if<std::shared_ptr<BridgeListener>>(&arg)) _lastListener = *listener;
  _calls.push_back({className, method, object, std::move(args)});
  const auto found = _answers.find({className, method});
  // A call without a prepared answer returns a default BridgeValue.
  return found == _answers.end() ? BridgeValue{} : found->second;
}

// Answering the same class and method again replaces the earlier value.
void BridgeRecorder::Answer(const std::string& className, const std::string& method, BridgeValue value) {
  _answers[{className, method}] = std::move(value);
}

std::size_t BridgeRecorder::CountOf(const std::string& method) const {
  return static_cast<std::size_t>(
      std::count_if(_calls.begin(), _calls.end(), [&](const BridgeCall& c) { return c.method == method; }));
}

}  // namespace engine::platform
