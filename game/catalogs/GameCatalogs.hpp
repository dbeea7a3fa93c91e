#pragma once
// Every catalog of the game, parsed once at startup from the shipped sheets.
#include <array>

#include "game/catalogs/CarData.hpp"
#include "game/catalogs/CatalogClasses.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/foundation/Store.hpp"

namespace game {

class CatalogReferences;

class GameCatalogs : public Singleton<GameCatalogs> {
 public:
  // The table of the build's store (game settings) from the catalog references.
  void Init();
  void Init(const CatalogReferences& references, game::Store store);
  // Parses every catalog from `table` (none: every catalog fails), then links them.
  // Failures are logged per catalog; the others still load.
  void Init(const CatalogTable* table);

  const SettingsData& Settings() const { return _settings; }
  const RewardData& Reward() const { return _reward; }
  const DailyData& Daily() const { return _daily; }
  const WheelData& Wheel() const { return _wheel; }
  const CarData& Car() const { return _car; }
  const CarParametersData& CarParameters() const { return _carParameters; }
  const CarNitroData& CarNitro() const { return _carNitro; }
  const CarCustomizationData& CarCustomization() const { return _carCustomization; }
  const CarUpgradeData& CarUpgrade() const { return _carUpgrade; }
  const SpeedPointData& SpeedPoint() const { return _speedPoint; }
  const JumpPointData& JumpPoint() const { return _jumpPoint; }
  const CurrencyPointData& CurrencyPoint() const { return _currencyPoint; }
  const TimeRacePointData& TimeRacePoint() const { return _timeRacePoint; }
  const BotRacePointData& BotRacePoint() const { return _botRacePoint; }
  const BotRaceEnemyData& BotRaceEnemy() const { return _botRaceEnemy; }

  // In parse and init order.
  std::array<const BaseCatalog*, 15> All() const;

 private:
  friend class Singleton<GameCatalogs>;
  friend std::default_delete<GameCatalogs>;
  // Out of line: built inline, every caller of Instance() would compile all fifteen parsers.
  GameCatalogs();
  ~GameCatalogs();

  std::array<BaseCatalog*, 15> Ordered();

  SettingsData _settings;
  RewardData _reward;
  DailyData _daily;
  WheelData _wheel;
  CarData _car;
  CarParametersData _carParameters;
  CarNitroData _carNitro;
  CarCustomizationData _carCustomization;
  CarUpgradeData _carUpgrade;
  SpeedPointData _speedPoint;
  JumpPointData _jumpPoint;
  CurrencyPointData _currencyPoint;
  TimeRacePointData _timeRacePoint;
  BotRacePointData _botRacePoint;
  BotRaceEnemyData _botRaceEnemy;
};

}  // namespace game
