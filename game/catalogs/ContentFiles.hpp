#pragma once
// Shipped content files and settings assets, until the engine's resources and the
// settings-asset singleton take this over.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/JsonArchive.hpp"
#include "game/core/SingletonRegistry.hpp"

namespace game {

// $STREETLINE_CONTENT when set, else the content folder of the source tree.
std::string DefaultContentDir();

// The whole file at `relativePath` under `contentDir`. A path that leaves the content
// folder (absolute, or through "..") is refused.
bool ReadContentFile(const std::string& contentDir, std::string_view relativePath, std::string& out);

// settings/<name>.json under `contentDir` read into an asset; logged when missing or unreadable.
bool ReadSettingsAsset(const std::string& contentDir, std::string_view name,
                       const std::function<bool(std::string_view text, std::string* error)>& populate);

template <engine::Visitable T>
bool ReadSettingsAsset(const std::string& contentDir, std::string_view name, T& asset) {
  return ReadSettingsAsset(contentDir, name,
                           [&](std::string_view text, std::string* error) { return engine::json::Populate(text, asset, error); });
}

// T::Load(DefaultContentDir()) kept for the run; forgotten by SingletonRegistry::ResetAll.
template <class T>
const T& ShippedAsset() {
  static std::unique_ptr<T> instance;
  if (!instance) {
    instance = T::Load(DefaultContentDir());
    SingletonRegistry::AddReset([] { instance.reset(); });
  }
  return *instance;
}

}  // namespace game
