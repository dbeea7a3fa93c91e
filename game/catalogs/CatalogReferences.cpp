#include "game/catalogs/CatalogReferences.hpp"

#include "game/catalogs/ContentFiles.hpp"

namespace game {

const CatalogTable* CatalogReferences::GetTable(std::string_view store) const {
  if (store == "GooglePlay") return &GooglePlay;
  if (store == "IOS") return &IOS;
  if (store == "Zindora") return &Zindora;
  return nullptr;
}

std::unique_ptr<CatalogReferences> CatalogReferences::Load(const std::string& contentDir) {
  auto references = std::make_unique<CatalogReferences>();
  if (!ReadSettingsAsset(contentDir, "CatalogReferences", *references)) return references;
  for (CatalogTable* table : {&references->GooglePlay, &references->IOS, &references->Zindora, &references->GamePush})
    table->LoadAssets(contentDir);
  return references;
}

const CatalogReferences& CatalogReferences::Instance() { return ShippedAsset<CatalogReferences>(); }

}  // namespace game
