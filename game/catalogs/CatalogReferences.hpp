#pragma once
// Settings asset "CatalogReferences": the catalog table of every store.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Archive.hpp"
#include "game/catalogs/CatalogTable.hpp"

namespace game {

class CatalogReferences {
 public:
  CatalogTable GooglePlay;
  CatalogTable IOS;
  CatalogTable Zindora;
  CatalogTable GamePush;

  void Visit(engine::Archive& a) {
    a.Field("GooglePlay", GooglePlay);
    a.Field("IOS", IOS);
    a.Field("Zindora", Zindora);
    a.Field("GamePush", GamePush);
  }

  // The table of "GooglePlay", "IOS" or "Zindora" (the store's member name); none for
  // every other store, "GamePush" included.
  const CatalogTable* GetTable(std::string_view store) const;

  // The asset as shipped under `contentDir` (settings/CatalogReferences.json) with its
  // sheet texts read; problems are logged and leave what could not be read empty.
  static std::unique_ptr<CatalogReferences> Load(const std::string& contentDir);

  // The asset from the default content folder, loaded on first use.
  static const CatalogReferences& Instance();
};

}  // namespace game
