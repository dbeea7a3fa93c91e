/*
 * Creates the four per-car level dictionaries over one store.
 */
#include "game/data/UserUpgrades.hpp"

namespace game {

void UserUpgrades::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  _handler = std::move(handler);
  // The lambda reads _handler, so that must be set first. A car's default level is MinLevel,
  // whatever its key.
  const auto levels = [this](const char* key) {
    return std::make_unique<PersistentIntDictionary<std::int32_t>>(key, *_handler,
                                                                   [](const std::int32_t&) { return MinLevel; });
  };
  _engineLevels = levels("engine_levels");
  _transmissionLevels = levels("transmission_levels");
  _suspensionLevels = levels("suspension_levels");
  _tiresLevels = levels("tires_levels");
}

}  // namespace game
