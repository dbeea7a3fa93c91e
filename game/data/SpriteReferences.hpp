#pragma once
// Settings asset "SpriteReferences": pictures (paths the UI loads) that code picks by meaning.
#include <string>

#include "game/foundation/SingletonAsset.hpp"

namespace game {

class SpriteReferences : public SingletonAsset<SpriteReferences> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "SpriteReferences", "json"};

  // The icon of the no-ads reward.
  std::string NoAds;

  void Visit(engine::Archive& a) override { a.Field("NoAds", NoAds); }
};

}  // namespace game
