#pragma once
// A settings asset loaded by its resource name (content/settings/<Name>.json)
// on first access; a missing asset is created with its declared defaults.
//   class GameSettings : public SingletonAsset<GameSettings> {
//    public: static constexpr AssetAttribute Asset{"Settings", "GameSettings", "json"}; ... };
#include <memory>
#include <string_view>

#include "engine/core/Archive.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeName.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {

struct AssetAttribute {
  std::string_view Root;
  std::string_view Name;
  std::string_view Extension;
};

template <class T>
concept HasAssetAttribute = requires { { T::Asset } -> std::convertible_to<AssetAttribute>; };

template <class T>
class SingletonAsset {
 public:
  virtual ~SingletonAsset() = default;
  virtual void Visit(engine::Archive&) {}

  static T* Instance() {
    if (_instance) return _instance.get();
    const std::string& className = engine::ClassName<T>();
    if constexpr (!HasAssetAttribute<T>) {
      engine::log::Error("[{0}::LoadAsset] AssetAttribute required", className);
      return nullptr;
    } else {
      const std::string_view name = T::Asset.Name;
      auto asset = std::make_unique<T>();
      const bool loaded = engine::Resources::LoadSettings(name, *asset);
      engine::log::Info("[{0}::LoadAsset] {1} {2}", className, name, loaded ? "load success" : "load fail");
      if (!loaded) {
        asset = std::make_unique<T>();
        engine::log::Info("[{0}::CreateAsset] {1} {2}", className, name, asset ? "creation success" : "creation fail");
      }
      _instance = std::move(asset);
      SingletonRegistry::AddReset([] { _instance.reset(); });
      return _instance.get();
    }
  }

 private:
  static inline std::unique_ptr<T> _instance;
};

}  // namespace game
