/*
 * Keeps four persisted dictionaries from a car's key to its level, one per upgrade line. Init
 * creates them over a shared store and the accessors hand out references, so Init has to run
 * first.
 */
#pragma once
// Each car's level in the four upgrade lines; a level is a key of the car's upgrade rows.
#include <cstdint>
#include <memory>

#include "game/foundation/Singleton.hpp"
#include "game/data/PersistentIntDictionary.hpp"

namespace game {

class UserUpgrades : public Singleton<UserUpgrades> {
 public:
  // Default level in all four dictionaries, so a car without upgrades counts as level 1, not 0.
  static constexpr std::int32_t MinLevel = 1;

  void Init(std::shared_ptr<IPersistentDataHandler> handler);

  PersistentIntDictionary<std::int32_t>& EngineLevels() { return *_engineLevels; }
  PersistentIntDictionary<std::int32_t>& TransmissionLevels() { return *_transmissionLevels; }
  PersistentIntDictionary<std::int32_t>& SuspensionLevels() { return *_suspensionLevels; }
  PersistentIntDictionary<std::int32_t>& TiresLevels() { return *_tiresLevels; }

 private:
  friend class Singleton<UserUpgrades>;
  friend std::default_delete<UserUpgrades>;
  UserUpgrades() = default;
  ~UserUpgrades() = default;

  // Declared ahead of the dictionaries so that it is released after them.
  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _engineLevels;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _transmissionLevels;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _suspensionLevels;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _tiresLevels;
};

}  // namespace game
