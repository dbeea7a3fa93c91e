#include "game/session/ApplicationController.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/ui/GlobalSceneLoading.hpp"

namespace {

// While a scene loads, pause and focus changes are only noted: the scene that
// would answer them is being torn down or not there yet.
TEST(ApplicationControllerTest, PauseAndFocusAreNotRaisedWhileASceneLoads) {
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Reset();
  auto* app = engine::Runtime::Get().ActiveScene().CreateObject("App")->AddComponent<game::ApplicationController>();
  int raised = 0;
  auto a = app->Paused.Subscribe([&] { ++raised; });
  auto b = app->UnFocused.Subscribe([&] { ++raised; });
  auto c = app->Focused.Subscribe([&] { ++raised; });
  game::GlobalSceneLoading::Instance()->IsLoading = true;
  app->OnApplicationPause(true);
  app->OnApplicationFocus(false);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(app->IsPaused);
  EXPECT_FALSE(app->IsFocused);

  game::GlobalSceneLoading::Instance()->IsLoading = false;
  app->OnApplicationPause(true);
  app->OnApplicationFocus(false);
  app->OnApplicationFocus(true);
  EXPECT_EQ(raised, 3);
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Reset();
}

}  // namespace
