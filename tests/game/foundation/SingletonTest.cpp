/*
 * Exercises the singleton kinds through their life in a running scene: scene components that
 * compete for one slot, a container created on demand, assets loaded or built from defaults, and a
 * helper that toggles on and off. Destruction takes effect when a frame runs, so tests call Frame
 * before they check that an object is gone. Registrations and the runtime are shared by the whole
 * process, which is why the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/foundation/ActivityHelper.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/foundation/SingletonAsset.hpp"
#include "game/foundation/SingletonBehaviour.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "tests/support/LogCapture.hpp"

namespace singleton_test {

class Keeper : public game::SingletonBehaviour<Keeper> {
 public:
  bool Persistent() const override { return false; }
};

class Screen : public game::LocalSingletonBehaviour<Screen> {};

// The value 42 comes from the member initializer, so seeing it proves the fallback object was
// built from its own defaults when loading failed.
class MissingSettings : public game::SingletonAsset<MissingSettings> {
 public:
  static constexpr game::AssetAttribute Asset{"Settings", "MissingSettings", "json"};
  int Value = 42;
  void Visit(engine::Archive& a) override { a.Field("Value", Value); }
};

// It declares no Asset attribute, so there is nothing to load or create from and Instance gives
// null.
class Unmarked : public game::SingletonAsset<Unmarked> {};

class Switch : public game::ActivityHelper<Switch> {
 public:
  int enables = 0;

 protected:
  void OnEnableHook() override { ++enables; }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Get().SetHeadless(true);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  engine::Scene& scene() { return engine::Runtime::Get().ActiveScene(); }
};

TEST_F(SingletonTest, TwoSceneInstancesKeepTheFirstAndWarnOnce) {
  testing_support::LogCapture log;
  auto* first = scene().CreateObject("a")->AddComponent<Keeper>();
  auto* second = scene().CreateObject("b")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(log.Count("There is more than one instance of Singleton of type 'Keeper'"), 1u);
  // The raw pointer to the second component must not be used once the frame has destroyed it. The
  // Ref turns false at that point, so it can be tested afterwards.
  engine::Ref<engine::GameObject> secondObject = second->GetGameObject();
  engine::Runtime::Get().Frame(0.01);
  EXPECT_FALSE(secondObject);
}

TEST_F(SingletonTest, ADestroyedRoutineContainerIsNotMadeAgain) {
  // The first access creates the container, in the persistent scene and under its type's name.
  // After it has been destroyed, access must return null instead of creating another, or late
  // callers would revive it.
  auto* container = game::RoutineContainer::Instance();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetGameObject()->Name(), "RoutineContainer");
  EXPECT_EQ(container->GetGameObject()->GetScene(), &engine::Runtime::Get().PersistentScene());
  engine::Destroy(container->GetGameObject());
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(game::RoutineContainer::Instance(), nullptr);
  // Looking through the scene also rules out a new container that was made while Instance returned
  // null.
  EXPECT_TRUE(engine::Runtime::Get().PersistentScene().FindObjectsOfType<game::RoutineContainer>().empty());
}

// This routine never finishes by itself, so IsRunning can turn false only because something
// stopped it.
engine::Routine Forever() {
  for (;;) co_await engine::NextFrame{};
}

TEST_F(SingletonTest, TheRoutineContainerRefusesToStopEverything) {
  testing_support::LogCapture log;
  auto* container = game::RoutineContainer::Instance();
  auto handle = container->StartRoutine(Forever());
  // The container is shared, so a blanket stop would end other callers' routines as well. The call
  // logs an error and leaves them running; a routine is stopped through its own handle.
  container->StopAllRoutines();
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(log.errors.size(), 1u);
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SingletonTest, ASecondLocalSingletonIsDestroyedWhileTheFirstLives) {
  auto* first = scene().CreateObject("a")->AddComponent<Screen>();
  auto* second = scene().CreateObject("b")->AddComponent<Screen>();
  EXPECT_EQ(Screen::Instance(), first);
  // The duplicate is marked for destruction as soon as it is added, before any frame has run, and
  // the first one keeps the slot.
  EXPECT_TRUE(second->GetGameObject()->IsDestroying());
  engine::Destroy(first->GetGameObject());
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(Screen::Instance(), nullptr);
  auto* third = scene().CreateObject("c")->AddComponent<Screen>();
  EXPECT_EQ(Screen::Instance(), third);  // the next scene's one replaces a dead registration
}

TEST_F(SingletonTest, AMissingAssetIsCreatedWithDefaultsAndAnUnmarkedOneIsRefused) {
  testing_support::LogCapture log;
  MissingSettings* settings = MissingSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Value, 42);
  EXPECT_TRUE(log.Has("[MissingSettings::LoadAsset] MissingSettings load fail"));
  EXPECT_TRUE(log.Has("[MissingSettings::CreateAsset] MissingSettings creation success"));
  // A second access returns the same object, so the failed load and the creation are not repeated.
  EXPECT_EQ(MissingSettings::Instance(), settings);
  EXPECT_EQ(Unmarked::Instance(), nullptr);
  EXPECT_TRUE(log.Has("[Unmarked::LoadAsset] AssetAttribute required"));
}

TEST_F(SingletonTest, SwitchActivityOnAFreshHelperEnablesIt) {
  testing_support::LogCapture log;
  Switch& s = Switch::Instance();
  EXPECT_FALSE(s.IsActive());
  s.SwitchActivity();
  EXPECT_TRUE(s.IsActive());
  // The hook runs once for the switch from inactive to active; the next SwitchActivity takes the
  // helper back to inactive.
  EXPECT_EQ(s.enables, 1);
  EXPECT_TRUE(log.Has("[Switch::Enable] Enabled"));
  s.SwitchActivity();
  EXPECT_FALSE(s.IsActive());
}

}  // namespace singleton_test
