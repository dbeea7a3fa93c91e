#pragma once
// The shipped lobby scene, reached headless through the real start-up, with
// a player's clicks and frames. The profile lives in memory unless a test
// names a file for it (to start the game again on the same profile).
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace test_screens {

class LobbySceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartGame(); }
  void TearDown() override {
    engine::Input::SetCurrent(nullptr);
    Quit();
  }
  // From the start-up scene to the lobby, on the profile in `_profilePath` (or in memory).
  void StartGame() {
    Quit();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Runtime::Get().SetHeadless(true);
    ASSERT_TRUE(_profilePath.empty() ? engine::Preferences::OpenInMemory() : engine::Preferences::Open(_profilePath));
    engine::UiSystem::Get().SetScreen(1920, 1080);
    engine::Input::SetCurrent(&input);
    auto& runtime = engine::Runtime::Get();
    game::SceneLoader::LoadScene("Startup");
    for (int i = 0; i < 30 && runtime.ActiveScene().Name() != "Lobby"; ++i) Frame();
    ASSERT_EQ(runtime.ActiveScene().Name(), "Lobby");
    game::InputHelper::Instance().Enable();
    preview = game::CarPreview::Instance();
    ASSERT_NE(preview, nullptr);
    Frames(0.1);
  }
  static void Quit() {
    engine::Preferences::Close();
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
    game::SingletonRegistry::ResetAll();
  }
  // A press and release at the middle of a widget, as a player's click.
  void Click(const char* path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto& ui = engine::UiSystem::Get();
    ui.Layout();
    const glm::vec2 pixel = ui.CentrePixel(*rect);
    ui.PointerDown(-1, pixel);
    Frame();
    ui.PointerUp(-1, pixel);
    Frame();
  }
  void Frame(double seconds = 1.0 / 60) {
    engine::UiSystem::Get().Update();
    engine::Runtime::Get().Frame(seconds);
    input.BeginFrame();
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
  }
  static engine::GameObject* Find(const char* path) { return engine::Runtime::Get().ActiveScene().Find(path); }

  std::string _profilePath;
  engine::Input input;
  game::CarPreview* preview = nullptr;
};

}  // namespace test_screens
