/*
 * Collects a race's opponents by scanning all enemy rows for its id; the pointers refer to the
 * catalog's own records.
 */
#include "game/catalogs/BotRacePointItem.hpp"

#include "game/catalogs/GameCatalogs.hpp"

namespace game {

std::vector<const BotRaceEnemyItem*> BotRacePointItem::Enemies() const {
  std::vector<const BotRaceEnemyItem*> enemies;
  for (const BotRaceEnemyItem& enemy : GameCatalogs::Instance().BotRaceEnemy().Items().All()) {
    if (enemy.BotRaceId == Id) enemies.push_back(&enemy);
  }
  return enemies;
}

}  // namespace game
