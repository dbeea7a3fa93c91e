/*
 * Test fixture that returns process-wide state (runtime, UI, singletons, time scale) to a known
 * start both before and after each test, so that no test inherits another's. A test then picks a
 * content root and, if it needs one, a profile, and drives time by hand through the frame helpers.
 * The content root is cleared only on the way out, and the temporary folder goes last.
 */
#pragma once
// A clean runtime and UI for UI tests, with frames that feed the UI first, as the game loop does.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/storage/Preferences.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"

namespace testing_support {

class UiTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Time::SetTimeScale(1);
    engine::UiSystem::Get().SetScreen(1920, 1080);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::UiSystem::Reset();
    engine::Time::SetTimeScale(1);
    engine::Resources::SetContentRoot({});
    if (!_root.empty()) std::filesystem::remove_all(_root);
  }
  // A private content folder for templates written by the test.
  void UseTempContent() {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders. _root stays empty unless this ran, which is how TearDown knows whether there is a
    // folder to delete.
    _root = std::filesystem::temp_directory_path() / ("streetline-ui-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_root / "templates/t");
    std::filesystem::create_directories(_root / "settings");
    engine::Resources::SetContentRoot(_root.string());
  }
  void UseGameContent() { engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT); }
  // A new player's profile in a store in memory, over the shipped catalogs.
  void UseFreshProfile() {
    engine::Preferences::OpenInMemory();
    game::GameCatalogs::Instance().Init();
    auto handler = std::make_shared<game::PreferencesDataHandler>();
    game::UserOptions::Instance().Init(handler);
    game::UserData::Instance().Init(handler);
    game::UserUpgrades::Instance().Init(handler);
    game::UserStatistics::Instance().Init(handler);
  }
  // Needs UseTempContent first, as the path is relative to _root. The stream creates no folders,
  // so only those made there are available.
  void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }

  void Frame(double seconds = 1.0 / 60) {
    engine::UiSystem::Get().Update();
    engine::Runtime::Get().Frame(seconds);
  }
  void Frames(double seconds, double step = 1.0 / 60) {
    // The small slack absorbs rounding: ten additions of 0.1 give just under 1, and without it
    // Frames(1, 0.1) would run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
  }
  void Click(glm::vec2 pixel) {
    auto& ui = engine::UiSystem::Get();
    ui.PointerDown(-1, pixel);
    ui.PointerUp(-1, pixel);
    Frame();
  }

 private:
  std::filesystem::path _root;
};

}  // namespace testing_support
