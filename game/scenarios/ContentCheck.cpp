/*
 * Checks a content folder by loading it through the game's own classes and gathering what gets
 * logged on the way. ContentCheck::Run points the content root at the folder, resets the
 * singletons and adds a log sink; from then on the loaders and the helpers report by logging, and
 * the sink collects the lines in one vector. Each section prints only the lines it added. Before
 * the verdict the sink is removed, the singletons are reset and the old root is restored.
 */
#include "game/scenarios/ContentCheck.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Utf8.hpp"
#include "game/scenarios/ContentFilesCheck.hpp"
#include "game/catalogs/CatalogReferences.hpp"
#include "engine/core/Resources.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/localization/LocalizationSettings.hpp"

namespace game {
namespace {

// Each store listed here gets its own pass in Run; a store left out is not checked.
constexpr game::Store kStores[] = {Store::GooglePlay, Store::IOS, Store::Zindora};

// Data that parses but that the profile and the screens can't use.
void CheckLinks(const GameCatalogs& catalogs, std::string_view store) {
  const SettingsObject* settings = catalogs.Settings().Items();
  if (settings && !catalogs.Car().Items().Contains(settings->DefaultCarId))
    engine::log::Error("[ContentCheck::Run] {0}: DefaultCarId {1} is not in sheet 'Car'", store, settings->DefaultCarId);
  for (const CarItem& car : catalogs.Car().Items().All()) {
    if (!car.Customization || !car.Nitro)
      engine::log::Error("[ContentCheck::Run] {0}: car {1} needs a row in 'CarCustomization' and in 'CarNitro'", store,
                         car.Id);
    // A missing Customization is already reported above, so here it only guards the dereference.
    if (car.Customization && !catalogs.Wheel().Items().Contains(car.Customization->WheelId))
      engine::log::Error("[ContentCheck::Run] {0}: car {1} has wheel {2}, which is not in sheet 'Wheel'", store, car.Id,
                         car.Customization->WheelId);
    // The empty test must come first, because begin() of an empty container can't be dereferenced.
    if (car.Upgrades.empty() || car.Upgrades.begin()->first != 1)
      engine::log::Error("[ContentCheck::Run] {0}: car {1} has no upgrade row for level 1", store, car.Id);
  }
  std::int32_t day = 1;
  for (const DailyItem& item : catalogs.Daily().Items().All()) {
    // With ids 1, 2, 4 the third row compares 4 with 3, logs once and stops; without the break the
    // rows after a gap would be reported too.
    if (item.Id != day++) {
      engine::log::Error("[ContentCheck::Run] {0}: sheet 'Daily' must have the ids 1 to N in order", store);
      break;
    }
  }
}

// A cell that is not UTF-8 would reach the labels and the profile's JSON.
void CheckEncoding(const CatalogTable& table) {
  for (const CatalogSheet& sheet : table._sheets) {
    const std::size_t bad = engine::utf8::FirstInvalid(sheet.Asset);
    if (bad == std::string::npos) continue;
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(sheet.Asset.begin(), sheet.Asset.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
    engine::log::Error("[ContentCheck::Run] {0}:{1}: sheet '{2}' holds bytes that are not UTF-8", sheet._assetPath, line,
                       sheet.Name);
  }
}

void PrintCatalogs(const GameCatalogs& catalogs) {
  // The quotes are joined to the sheet name before formatting, so the padding falls after the
  // closing quote and the counts line up.
  for (const BaseCatalog* catalog : catalogs.All())
    std::printf("  %-22s sheet %-18s %zu records\n", catalog->ClassName().c_str(),
                ("'" + catalog->SheetName() + "'").c_str(), catalog->Count());
}

}  // namespace

int ContentCheck::Run(const std::string& dir) {
  // The settings assets are read afresh from DIR and forgotten again afterwards.
  const std::string shippedRoot = engine::Resources::ContentRoot();
  // This runs before the root, the singletons or the sink are touched, so the early return has
  // nothing to undo.
  if (std::string error; !dir.empty() && !ContentFilesCheck::HasContent(dir, error)) {
    std::printf("Content in %s\n  error: %s\nContent has 1 problems\n", dir.c_str(), error.c_str());
    std::fflush(stdout);
    return 1;
  }
  if (!dir.empty()) engine::Resources::SetContentRoot(dir);
  SingletonRegistry::ResetAll();
  std::vector<std::string> problems;
  // Warnings count as problems too. The lambda holds a reference to the local vector, so the sink
  // has to be removed before Run returns.
  const std::uint64_t sink = engine::log::AddSink([&](engine::log::Level level, std::string_view line) {
    if (level >= engine::log::Level::Warning) problems.emplace_back(line);
  });

  std::printf("Content in %s\n", engine::Resources::ContentRoot().c_str());
  const CatalogReferences& references = *CatalogReferences::Instance();
  for (const std::string& problem : problems) std::printf("  error: %s\n", problem.c_str());
  for (const game::Store store : kStores) {
    const std::string_view name = engine::EnumToName(store);
    // Marks where this store's problems start, so that the loop below doesn't print earlier ones
    // again.
    const std::size_t before = problems.size();
    GameCatalogs& catalogs = GameCatalogs::Instance();
    // The catalogs are initialised again for each store, so the checks and the printout must
    // finish before the next turn.
    catalogs.Init(references, store);
    CheckLinks(catalogs, name);
    if (const CatalogTable* table = references.GetTable(store)) CheckEncoding(*table);
    // A string_view need not end in a null character, hence the explicit length.
    std::printf("Catalogs of store %.*s:\n", static_cast<int>(name.size()), name.data());
    PrintCatalogs(catalogs);
    for (std::size_t i = before; i < problems.size(); ++i) std::printf("  error: %s\n", problems[i].c_str());
  }

  const std::size_t before = problems.size();
  const LocalizationSettings& settings = *LocalizationSettings::Instance();
  const bool tableRead = LocalizationController::Update(settings.Table);
  // The formatted temporary lives until the whole printf call ends, so its c_str() stays valid
  // there.
  std::printf("Localization table '%s': %s\n", settings._assetPath.c_str(),
              tableRead ? fmt::format("{0} keys in {1} languages", LocalizationController::KeysValues().size(),
                                      LocalizationController::KnownLanguages().size())
                              .c_str()
                        : "not readable");
  for (std::size_t i = before; i < problems.size(); ++i) std::printf("  error: %s\n", problems[i].c_str());

  const std::size_t beforeFiles = problems.size();
  ContentFilesCheck::Run();
  for (std::size_t i = beforeFiles; i < problems.size(); ++i) std::printf("  error: %s\n", problems[i].c_str());

  engine::log::RemoveSink(sink);
  SingletonRegistry::ResetAll();
  engine::Resources::SetContentRoot(shippedRoot);
  // An unreadable localization table fails the check even if nothing was logged about it.
  const bool ok = problems.empty() && tableRead;
  std::printf("%s\n", ok ? "Content OK" : fmt::format("Content has {0} problems", problems.size()).c_str());
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace game
