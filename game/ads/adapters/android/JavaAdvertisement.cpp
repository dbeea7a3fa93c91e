/*
 * Holds the handle of one Java ad object and a listener proxy that turns Java calls by method name
 * into OnListenerCall on the derived class. ShowAd shares the proxy with the bridge, so the
 * destructor detaches it and later calls do nothing.
 */
#include "game/ads/adapters/android/JavaAdvertisement.hpp"

#include "engine/core/Log.hpp"

namespace game {

class JavaAdvertisement::Proxy : public engine::platform::BridgeListener {
 public:
  Proxy(JavaAdvertisement* owner, std::string interfaceName)
      : _owner(owner), _interfaceName(std::move(interfaceName)) {}
  std::string InterfaceName() const override { return _interfaceName; }
  void Invoke(const std::string& method) override {
    if (_owner) _owner->OnListenerCall(method);
  }
  void Detach() { _owner = nullptr; }

 private:
  JavaAdvertisement* _owner;
  std::string _interfaceName;
};

JavaAdvertisement::JavaAdvertisement(std::shared_ptr<engine::platform::PlatformBridge> bridge, std::string javaClass,
                                     std::string listenerInterface)
    : _bridge(std::move(bridge)),
      _javaClass(std::move(javaClass)),
      _listener(std::make_shared<Proxy>(this, std::move(listenerInterface))) {
  // The proxy already points here but is handed out first by ShowAd, so this call cannot lead into
  // the unfinished derived class.
  CreateJavaObject();
}

JavaAdvertisement::~JavaAdvertisement() { _listener->Detach(); }

void JavaAdvertisement::CreateJavaObject() {
  _object = _bridge->CreateObject(_javaClass);
  if (_object <= 0) engine::log::Error("[JavaAdvertisement] Can't create {0}", _javaClass);
}

bool JavaAdvertisement::IsJavaReady() {
  return HasJavaObject() && engine::platform::AsBool(_bridge->Call(_object, "isReady", {}));
}

// Uses the handle as it is, so callers test HasJavaObject first.
void JavaAdvertisement::ShowAd() {
  _bridge->Call(_object, "showAd", {std::static_pointer_cast<engine::platform::BridgeListener>(_listener)});
}

}  // namespace game
