/*
 * Loads the catalogs in two passes over one fixed list: every catalog is parsed from the same
 * table, and only then is each one initialised, so records can link across catalogs. The shorter
 * Init overloads just pick the table by store and hand it on. A catalog that fails is logged and
 * the loop goes on.
 */
#include "game/catalogs/GameCatalogs.hpp"

#include "engine/core/Log.hpp"
#include "game/catalogs/CatalogReferences.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

GameCatalogs::GameCatalogs() = default;
GameCatalogs::~GameCatalogs() = default;

std::array<BaseCatalog*, 15> GameCatalogs::Ordered() {
  return {&_settings,    &_reward,    &_daily,         &_wheel,         &_car,
          &_carParameters, &_carNitro, &_carCustomization, &_carUpgrade, &_speedPoint,
          &_jumpPoint,   &_currencyPoint, &_timeRacePoint, &_botRacePoint, &_botRaceEnemy};
}

std::array<const BaseCatalog*, 15> GameCatalogs::All() const {
  // The cast only reuses the one list; nothing is modified and the pointers leave as const.
  const auto ordered = const_cast<GameCatalogs*>(this)->Ordered();
  std::array<const BaseCatalog*, 15> out{};
  std::copy(ordered.begin(), ordered.end(), out.begin());
  return out;
}

void GameCatalogs::Init() { Init(*CatalogReferences::Instance(), GameSettings::Instance()->Store); }

void GameCatalogs::Init(const CatalogReferences& references, game::Store store) {
  Init(references.GetTable(store));
}

void GameCatalogs::Init(const CatalogTable* table) {
  const auto catalogs = Ordered();
  for (BaseCatalog* catalog : catalogs) {
    std::string error;
    if (!catalog->Parse(table, error))
      engine::log::Error("[GameCatalogs::Init] Catalog '{0}' parse error: {1}", catalog->ClassName(), error);
  }
  // Also reaches catalogs whose parse failed: an ObjectCatalog then holds no object and returns
  // true, so no second error is logged.
  for (BaseCatalog* catalog : catalogs) {
    std::string error;
    if (!catalog->Init(error))
      engine::log::Error("[GameCatalogs::Init] Catalog '{0}' init error: {1}", catalog->ClassName(), error);
  }
}

}  // namespace game
