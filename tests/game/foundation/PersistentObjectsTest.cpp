/*
 * Boots the real start-up scene without a display, runs frames until the lobby is active, and
 * checks that no object named Startup is left at the persistent root or in the lobby.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Preferences.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace {

// Only the services meant to outlive scenes survive the start-up scene.
TEST(PersistentObjectsTest, TheStartScreenDoesNotFollowIntoTheLobby) {
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  engine::Preferences::OpenInMemory();
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(true);
  game::SceneLoader::LoadScene("Startup");
  // Sixty frames of 1/60 s allow one simulated second for the change; the bound makes a stuck
  // start-up fail the assertion below instead of looping forever.
  for (int i = 0; i < 60 && runtime.ActiveScene().Name() != "Lobby"; ++i) runtime.Frame(1.0 / 60);
  ASSERT_EQ(runtime.ActiveScene().Name(), "Lobby");
  // One extra frame lets destruction queued during the scene change finish before the roots are
  // listed.
  runtime.Frame(1.0 / 60);
  std::vector<std::string> roots;
  for (auto* o : runtime.PersistentScene().RootObjects()) roots.push_back(o->Name());
  EXPECT_EQ(std::count(roots.begin(), roots.end(), "Startup"), 0) << ::testing::PrintToString(roots);
  EXPECT_EQ(runtime.ActiveScene().Find("Startup"), nullptr);
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::Preferences::Close();
}

}  // namespace
