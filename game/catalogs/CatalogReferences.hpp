#pragma once
// Settings asset "CatalogReferences": the catalog table of every store.
#include "engine/core/Archive.hpp"
#include "game/catalogs/CatalogTable.hpp"
#include "game/foundation/SingletonAsset.hpp"
#include "game/foundation/Store.hpp"

namespace game {

class CatalogReferences : public SingletonAsset<CatalogReferences> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "CatalogReferences", "json"};

  CatalogTable GooglePlay;
  CatalogTable IOS;
  CatalogTable Zindora;
  CatalogTable GamePush;

  void Visit(engine::Archive& a) override {
    a.Field("GooglePlay", GooglePlay);
    a.Field("IOS", IOS);
    a.Field("Zindora", Zindora);
    a.Field("GamePush", GamePush);
  }

  // The table of GooglePlay, IOS or Zindora; none for every other store, GamePush included.
  const CatalogTable* GetTable(game::Store store) const;
};

}  // namespace game
