#pragma once
// The player's belongings: money, owned cars and their looks, the current car
// and camera, and the no-ads and rated flags. Defaults come from the
// "Settings" catalog (read at Init) and, per car, from its catalog rows.
#include <cstdint>
#include <memory>

#include "game/foundation/Singleton.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentBoolDictionary.hpp"
#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentObjectDictionary.hpp"

namespace game {

class UserData : public Singleton<UserData> {
 public:
  // Needs the parsed catalogs.
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  bool IsInitialized() const { return static_cast<bool>(_handler); }

  PersistentBoolDictionary<std::int32_t>& PurchasedCars() { return *_purchasedCars; }
  PersistentBoolDictionary<std::int32_t>& CompletedCheckPoints() { return *_completedCheckPoints; }
  PersistentObjectDictionary<std::int32_t, CustomizationData>& CarCustomization() { return *_carCustomization; }
  PersistentBool& HaveNoAds() { return *_haveNoAds; }
  PersistentBool& WasRated() { return *_wasRated; }
  PersistentInt& SoftAmount() { return *_softAmount; }
  PersistentInt& HardAmount() { return *_hardAmount; }
  PersistentInt& CurrentCarId() { return *_currentCarId; }
  PersistentInt& CurrentCameraPreset() { return *_currentCameraPreset; }

  // A car's look from its catalog rows; a car without them logs an error and gets a plain look.
  static CustomizationData GetDefaultCustomization(std::int32_t carId);

 private:
  friend class Singleton<UserData>;
  friend std::default_delete<UserData>;
  // Out of line, so that callers of Instance() do not compile every member's teardown.
  UserData();
  ~UserData();

  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentBoolDictionary<std::int32_t>> _purchasedCars;
  std::unique_ptr<PersistentBoolDictionary<std::int32_t>> _completedCheckPoints;
  std::unique_ptr<PersistentObjectDictionary<std::int32_t, CustomizationData>> _carCustomization;
  std::unique_ptr<PersistentBool> _haveNoAds;
  std::unique_ptr<PersistentBool> _wasRated;
  std::unique_ptr<PersistentInt> _softAmount;
  std::unique_ptr<PersistentInt> _hardAmount;
  std::unique_ptr<PersistentInt> _currentCarId;
  std::unique_ptr<PersistentInt> _currentCameraPreset;
};

}  // namespace game
