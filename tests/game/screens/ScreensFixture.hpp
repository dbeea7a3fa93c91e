#pragma once
// The shipped catalogs and a fresh profile in memory, a scene to build screen
// objects in from template text, and a record of the bank being opened.
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/localization/LocalizationSettings.hpp"
#include "tests/game/data/ProfileFixture.hpp"

namespace test_screens {

class ScreensFixture : public test_profile::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
    LoadCatalogs();
    InitProfile();
    game::UserOptions::Instance().SetDevice({game::Platform::Android, false, 8000, "English"});
    game::UserOptions::Instance().Init(_handler);
  }
  void TearDown() override {
    // The language lives beyond the profile: leave it as the next test expects.
    game::LocalizationController::Language().SetValue(game::LocalizationSettings::Instance()->DefaultLanguage);
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
    ProfileFixture::TearDown();
  }
  engine::GameObject* Build(const std::string& json) {
    return engine::SceneFile::InstantiateText(json, engine::Runtime::Get().ActiveScene());
  }
  // Replaces whatever opener the screens installed.
  void RecordBank() {
    game::EconomyServices::Backend backend;
    backend.openBank = [this](game::CurrencyType type) { banks.push_back(type); };
    game::EconomyServices::Install(backend);
  }
  game::UserData& User() { return game::UserData::Instance(); }

  std::vector<game::CurrencyType> banks;
};

}  // namespace test_screens
