#pragma once
// Arbitrary bytes as a catalog sheet: parsed as CSV, then bound as every catalog at
// once and linked. Nothing may crash; failures are logged. Shared by the fuzz target
// and the test that replays its corpus.
#include <string_view>

#include "game/catalogs/GameCatalogs.hpp"

namespace fuzz_csv {

inline void ParseAsCatalogs(std::string_view data) {
  game::CsvRows rows = game::CsvParser::Parse(data);
  game::CsvRow row;
  while (rows.Next(row)) {
    for (const std::string& column : row.Columns()) (void)row.Find(column);
  }
  game::CatalogTable table;
  for (const char* sheet : {"Settings", "Reward", "Daily", "Wheel", "Car", "CarParameters", "CarNitro",
                            "CarCustomization", "CarUpgrade", "SpeedPoint", "JumpPoint", "CurrencyPoint",
                            "TimeRacePoint", "BotRacePoint", "BotRaceEnemy"})
    table._sheets.push_back({sheet, std::string(data), sheet, {}});
  game::GameCatalogs& catalogs = game::GameCatalogs::Instance();
  catalogs.Init(&table);
  for (const game::BotRacePointItem& race : catalogs.BotRacePoint().Items().All()) (void)race.Enemies();
  (void)catalogs.Car().GetAvailableLobbyCars([](std::int32_t id) { return id % 2 == 0; });
}

}  // namespace fuzz_csv
