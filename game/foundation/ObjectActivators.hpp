#pragma once
// Scene objects shown only on some platforms or for some stores (or, inverted,
// everywhere but there), decided each time the object becomes active.
#include <algorithm>
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/Platform.hpp"
#include "game/foundation/Store.hpp"

namespace game {

// The rule both activators share: listed != inverted.
inline bool ShouldShowFor(bool listed, bool inverted) { return listed != inverted; }

class PlatformObjectActivator : public engine::Component {
 public:
  void Visit(engine::Archive& a) override {
    a.Field("_platforms", _platforms);
    a.Field("_inverted", _inverted);
  }
  void OnEnable() override;
  // Without a known platform the object is left as it is.
  static void Apply(engine::GameObject& object, Platform platform, const std::vector<Platform>& platforms, bool inverted);

 private:
  std::vector<Platform> _platforms;
  bool _inverted = false;
};

class StoreObjectActivator : public engine::Component {
 public:
  void Visit(engine::Archive& a) override {
    a.Field("_stores", _stores);
    a.Field("_inverted", _inverted);
  }
  void OnEnable() override;
  static void Apply(engine::GameObject& object, Store store, const std::vector<Store>& stores, bool inverted);

 private:
  std::vector<Store> _stores;
  bool _inverted = false;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::Platform, {game::Platform::Unknown, "Unknown"}, {game::Platform::Android, "Android"},
                      {game::Platform::IOS, "IOS"}, {game::Platform::WebGL, "WebGL"});
