#pragma once
// What the interstitial and rewarded objects share: one Java object of the
// maker's ad library, created with no arguments, and a listener proxy the
// Java side calls back by method name.
#include <memory>
#include <string>

#include "engine/platform/PlatformBridge.hpp"

namespace game {

class JavaAdvertisement {
 public:
  JavaAdvertisement(const JavaAdvertisement&) = delete;
  JavaAdvertisement& operator=(const JavaAdvertisement&) = delete;

 protected:
  JavaAdvertisement(std::shared_ptr<engine::platform::PlatformBridge> bridge, std::string javaClass,
                    std::string listenerInterface);
  // The Java side may still hold the proxy: it goes quiet when this object dies.
  virtual ~JavaAdvertisement();

  bool HasJavaObject() const { return _object > 0; }
  void CreateJavaObject();
  // "isReady"(); false without a Java object.
  bool IsJavaReady();
  // "showAd"(listener) on the Java object.
  void ShowAd();
  // A call of the Java side on the listener ("onRewarded", ...).
  virtual void OnListenerCall(const std::string& method) = 0;

 private:
  class Proxy;
  std::shared_ptr<engine::platform::PlatformBridge> _bridge;
  std::string _javaClass;
  std::shared_ptr<Proxy> _listener;
  int _object = 0;
};

}  // namespace game
