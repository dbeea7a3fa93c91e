/*
 * Declares one small default-constructible class per catalog sheet, each doing no more than
 * passing its own class name and its sheet name to a base. Catalogs with many records derive from
 * DictionaryCatalog through a macro, while the settings derive from ObjectCatalog and are written
 * out by hand. CatalogTable::GetSheetData compares sheet names exactly, letter case included, so a
 * sheet renamed in the table has to be renamed here too.
 */
#pragma once
// The game's catalogs, one per sheet. Car data has its own file for its car lists.
#include "game/catalogs/BotRaceEnemyItem.hpp"
#include "game/catalogs/BotRacePointItem.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/catalogs/CarNitroItem.hpp"
#include "game/catalogs/CarParametersItem.hpp"
#include "game/catalogs/CarUpgradeItem.hpp"
#include "game/catalogs/CurrencyPointItem.hpp"
#include "game/catalogs/DailyItem.hpp"
#include "game/catalogs/DictionaryCatalog.hpp"
#include "game/catalogs/JumpPointItem.hpp"
#include "game/catalogs/ObjectCatalog.hpp"
#include "game/catalogs/RewardItem.hpp"
#include "game/catalogs/SettingsObject.hpp"
#include "game/catalogs/SpeedPointItem.hpp"
#include "game/catalogs/TimeRacePointItem.hpp"
#include "game/catalogs/WheelItem.hpp"

namespace game {

// #Class turns the class name into text, so the name handed to the base follows a rename by
// itself; RewardData passes "RewardData" and "Reward". The body ends without a semicolon, which
// each use must supply.
#define STREETLINE_MAP_CATALOG(Class, Record, Sheet)          \
  class Class : public DictionaryCatalog<Record> {            \
   public:                                                    \
    Class() : DictionaryCatalog<Record>(#Class, Sheet) {}     \
  }

class SettingsData : public ObjectCatalog<SettingsObject> {
 public:
  SettingsData() : ObjectCatalog<SettingsObject>("SettingsData", "Settings") {}
};

STREETLINE_MAP_CATALOG(RewardData, RewardItem, "Reward");
STREETLINE_MAP_CATALOG(DailyData, DailyItem, "Daily");
STREETLINE_MAP_CATALOG(WheelData, WheelItem, "Wheel");
STREETLINE_MAP_CATALOG(CarParametersData, CarParametersItem, "CarParameters");
STREETLINE_MAP_CATALOG(CarNitroData, CarNitroItem, "CarNitro");
STREETLINE_MAP_CATALOG(CarCustomizationData, CarCustomizationItem, "CarCustomization");
STREETLINE_MAP_CATALOG(CarUpgradeData, CarUpgradeItem, "CarUpgrade");
STREETLINE_MAP_CATALOG(SpeedPointData, SpeedPointItem, "SpeedPoint");
STREETLINE_MAP_CATALOG(JumpPointData, JumpPointItem, "JumpPoint");
STREETLINE_MAP_CATALOG(CurrencyPointData, CurrencyPointItem, "CurrencyPoint");
STREETLINE_MAP_CATALOG(TimeRacePointData, TimeRacePointItem, "TimeRacePoint");
STREETLINE_MAP_CATALOG(BotRacePointData, BotRacePointItem, "BotRacePoint");
STREETLINE_MAP_CATALOG(BotRaceEnemyData, BotRaceEnemyItem, "BotRaceEnemy");

#undef STREETLINE_MAP_CATALOG

}  // namespace game
