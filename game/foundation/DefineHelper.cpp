/*
 * Tells offline portal stores by the game settings; without settings the answer is false.
 */
#include "game/foundation/DefineHelper.hpp"

#include "game/foundation/GameSettings.hpp"

namespace game {

bool DefineHelper::IsOffline() {
  const GameSettings* settings = GameSettings::Instance();
  return settings && (settings->Store == Store::Zindora || settings->Store == Store::GamePush);
}

}  // namespace game
