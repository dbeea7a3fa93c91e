#pragma once
// A clean run with the shipped catalogs and a profile in a store in memory.
// The plain handler keeps values under their own keys, so tests can look at them.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserDaily.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "tests/game/catalogs/CatalogTestTables.hpp"

namespace test_profile {

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SingletonRegistry::ResetAll();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    _store.OpenInMemory();
    _handler = std::make_shared<game::PreferencesDataHandler>(_store);
  }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }

  void LoadCatalogs(const game::CatalogTable& table = test_support::ShippedTable()) {
    game::GameCatalogs::Instance().Init(&table);
  }
  // The four services of the profile step, in its order.
  void InitProfile() {
    game::UserData::Instance().Init(_handler);
    game::UserDaily::Instance().Init(_handler);
    game::UserUpgrades::Instance().Init(_handler);
    game::UserStatistics::Instance().Init(_handler);
  }
  const game::SettingsObject& Settings() { return *game::GameCatalogs::Instance().Settings().Items(); }

  engine::PreferenceStore _store;
  std::shared_ptr<game::IPersistentDataHandler> _handler;
};

}  // namespace test_profile
