// Start-up cost of the shipped data: every catalog sheet and the localization table.
// Goal: under 5 ms for both together.
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "game/catalogs/CatalogReferences.hpp"
#include "game/catalogs/CsvParser.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/localization/LocalizationSettings.hpp"

namespace {

void BM_ParseAllCatalogs(benchmark::State& state) {
  const game::CatalogTable* table = game::CatalogReferences::Instance()->GetTable(game::Store::GooglePlay);
  for (auto _ : state) {
    game::GameCatalogs::Instance().Init(table);
    benchmark::DoNotOptimize(game::GameCatalogs::Instance().Car().Items().Size());
  }
}
BENCHMARK(BM_ParseAllCatalogs)->Unit(benchmark::kMicrosecond);

void BM_LoadLocalizationTable(benchmark::State& state) {
  const std::string& table = game::LocalizationSettings::Instance()->Table;
  for (auto _ : state) benchmark::DoNotOptimize(game::LocalizationController::Update(table));
}
BENCHMARK(BM_LoadLocalizationTable)->Unit(benchmark::kMicrosecond);

void BM_CatalogsAndLocalization(benchmark::State& state) {
  const game::CatalogTable* table = game::CatalogReferences::Instance()->GetTable(game::Store::GooglePlay);
  const std::string& texts = game::LocalizationSettings::Instance()->Table;
  for (auto _ : state) {
    game::GameCatalogs::Instance().Init(table);
    benchmark::DoNotOptimize(game::LocalizationController::Update(texts));
  }
}
BENCHMARK(BM_CatalogsAndLocalization)->Unit(benchmark::kMicrosecond);

// Every key of the table in Arabic: the shaping a full screen of texts costs.
void BM_ArabicLookups(benchmark::State& state) {
  game::LocalizationController::Update();
  game::LocalizationController::Language().SetValue("Arabic");
  for (auto _ : state) {
    for (const auto& [key, translations] : game::LocalizationController::KeysValues())
      benchmark::DoNotOptimize(game::LocalizationController::Get(key));
  }
  game::LocalizationController::Language().SetValue("English");
}
BENCHMARK(BM_ArabicLookups)->Unit(benchmark::kMicrosecond);

// One line of quoted fields, the shape that once took minutes per megabyte.
// Goal: 10 MB in well under a second, growing linearly with the size.
void BM_QuotedFieldsOnOneLine(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::string text = "a,b\n";
  text.reserve(bytes + 64);
  for (int i = 0; text.size() < bytes; ++i) text += "\"cell " + std::to_string(i) + ", quoted \"\"x\"\"\",";
  text += "end";
  for (auto _ : state) {
    game::CsvRows rows = game::CsvParser::Parse(text);
    game::CsvRow row;
    benchmark::DoNotOptimize(rows.Next(row));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_QuotedFieldsOnOneLine)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
