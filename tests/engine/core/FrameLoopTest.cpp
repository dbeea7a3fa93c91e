/*
 * Drives whole frames of a headless runtime and checks which callbacks run and in what order. The
 * small component and system classes append a line to one shared journal as they are called. A
 * test usually clears the journal, runs a frame and compares the complete list, so a missing,
 * extra or misplaced call fails. The runtime is global, so the fixture resets it before and after
 * a test to keep scenes, time and handlers from leaking into the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace {

std::vector<std::string> journal;

class Recorder : public engine::Component {
 public:
  // Read at the moment of each call, so a tag set after AddComponent does not show in Awake or
  // OnEnable, which have already run by then.
  std::string tag = "r";
  void Awake() override { journal.push_back(tag + ".Awake"); }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override { journal.push_back(tag + ".Update"); }
  void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
  void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class StepSystem : public engine::SceneSystem {
 public:
  // Cuts the text to four characters, so a step of 0.02, printed as 0.020000, is journaled as 0.02
  // and float noise stays out of the comparison.
  void FixedStep(float dt) override { journal.push_back("system.FixedStep " + std::to_string(dt).substr(0, 4)); }
  void AfterFixedStep() override { journal.push_back("system.AfterFixedStep"); }
  void LateFrame(float) override { journal.push_back("system.LateFrame"); }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    journal.clear();
  }
  void TearDown() override { engine::Runtime::Reset(); }
  // Looked up on each call rather than stored, because loading a scene replaces the active one.
  engine::Scene& scene() { return engine::Runtime::Get().ActiveScene(); }
};

TEST_F(FrameLoopTest, OneFrameRunsPhasesInOrder) {
  scene().AddSystem<StepSystem>();
  scene().CreateObject("a")->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame,
  // just ahead of the component's first Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  engine::Runtime::Get().Frame(0.025);  // one fixed step owed
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.FixedUpdate", "system.FixedStep 0.02",
                                               "system.AfterFixedStep", "r.LateUpdate", "system.LateFrame"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
  auto* r = scene().CreateObject("a")->AddComponent<Recorder>();
  auto count = [&] { return std::count(journal.begin(), journal.end(), "r.FixedUpdate"); };
  engine::Runtime::Get().Frame(0.1);
  // 0.1 s at 0.02 s a step gives five fixed steps in a single frame.
  EXPECT_EQ(count(), 5);
  engine::Time::SetTimeScale(0.5f);
  journal.clear();
  engine::Runtime::Get().Frame(0.1);
  EXPECT_EQ(count(), 2);  // 0.05 s of game time: two whole steps, a remainder carried on
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
  // With time stopped, the 0.01 s left over from the last frame is less than a step, so no fixed
  // step runs, while Update still runs once.
  engine::Time::SetTimeScale(0);
  journal.clear();
  engine::Runtime::Get().Frame(0.1);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 1);
  // Real time adds up to 3 x 0.1 = 0.3 s. Game time is 0.1 at full speed, 0.05 at half speed and 0
  // when stopped, 0.15 s in all.
  EXPECT_NEAR(engine::Time::UnscaledNow(), 0.3, 1e-6);
  EXPECT_NEAR(engine::Time::Now(), 0.15, 1e-6);
  (void)r;
}

TEST_F(FrameLoopTest, DestroyIsDeferredAndHandlesTestAbsent) {
  auto* parent = scene().CreateObject("parent");
  auto* child = scene().CreateObject("child", &parent->GetTransform());
  auto* r = child->AddComponent<Recorder>();
  r->tag = "child";
  engine::Ref<Recorder> handle = r;
  engine::Ref<engine::GameObject> parentHandle = parent;
  // Drops the Awake and OnEnable lines, which were journaled under the default tag before it
  // became "child".
  journal.clear();
  engine::Destroy(parent);
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), nullptr);  // but no longer found
  engine::Runtime::Get().Frame(0.01);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(parentHandle);
  // Destroying the parent takes the child with it. The child had not started yet, and the frame
  // that removes it gives it neither Start nor Update, only the closing pair.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_TRUE(scene().Objects().empty());
}

TEST_F(FrameLoopTest, ActivationRunsAwakeOnceAndPairsEnableWithDisable) {
  auto* object = scene().CreateObject("a");
  object->SetActive(false);
  object->AddComponent<Recorder>();
  EXPECT_TRUE(journal.empty());  // an inactive object is not woken
  object->SetActive(true);
  object->SetActive(false);
  object->SetActive(true);
  // Only the first activation wakes the component; the second brings just OnEnable. No frame has
  // run, so Start is absent.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(FrameLoopTest, PersistentObjectsSurviveSceneLoads) {
  auto& runtime = engine::Runtime::Get();
  runtime.RegisterSceneBuilder("Next", [](engine::Scene& s) { s.CreateObject("fresh"); });
  auto* keep = scene().CreateObject("keep");
  auto* r = keep->AddComponent<Recorder>();
  engine::Ref<engine::GameObject> dropped = scene().CreateObject("drop");
  engine::DontDestroyOnLoad(keep);
  std::string loaded;
  runtime.SceneLoaded.Add([&](engine::Scene& s) { loaded = s.Name(); });
  // Only accepts the request: the builder, the SceneLoaded handler and the removal of the old
  // objects are checked after the next Frame. A name without a registered builder returns false,
  // as the last line of the test shows.
  ASSERT_TRUE(runtime.LoadScene("Next"));
  runtime.Frame(0.01);
  EXPECT_EQ(loaded, "Next");
  EXPECT_FALSE(dropped);
  EXPECT_EQ(engine::Ref<Recorder>(r).Get(), r);
  EXPECT_NE(runtime.ActiveScene().Find("fresh"), nullptr);
  EXPECT_FALSE(runtime.LoadScene("Missing"));
}

// Hooks only some classes have; the runtime learns which and stops visiting the rest.
class UpdateOnly : public engine::Component {
 public:
  std::string tag = "u";
  // Runs inside Update after the journal line, letting a test change the scene while the runtime
  // is still walking its components.
  std::function<void()> onUpdate;
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override {
    journal.push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
};
class LateOnly : public engine::Component {
 public:
  void LateUpdate() override { journal.push_back("l.LateUpdate"); }
};
class NoHooks : public engine::Component {
 public:
  void Start() override { journal.push_back("n.Start"); }
};

TEST_F(FrameLoopTest, EachHookReachesExactlyTheComponentsThatHaveIt) {
  scene().CreateObject("a")->AddComponent<UpdateOnly>();
  scene().CreateObject("b")->AddComponent<LateOnly>();
  scene().CreateObject("c")->AddComponent<NoHooks>();
  journal.clear();
  for (int frame = 0; frame < 3; ++frame) engine::Runtime::Get().Frame(0.025);
  // A class without Update still starts once; nothing else calls it.
  EXPECT_EQ(journal, (std::vector<std::string>{"u.Start", "u.Update", "n.Start", "l.LateUpdate", "u.Update",
                                               "l.LateUpdate", "u.Update", "l.LateUpdate"}));
}

TEST_F(FrameLoopTest, HooksFollowChangesMadeDuringTheFrame) {
  auto* first = scene().CreateObject("first")->AddComponent<UpdateOnly>();
  first->tag = "first";
  auto* victim = scene().CreateObject("victim")->AddComponent<UpdateOnly>();
  victim->tag = "victim";
  auto* sleeper = scene().CreateObject("sleeper")->AddComponent<UpdateOnly>();
  sleeper->tag = "sleeper";
  // Gets every Start out of the way, so the journals below hold only what the changes cause.
  engine::Runtime::Get().Frame(0.01);
  // In one Update: destroy a later component, switch another off, add a new one.
  first->onUpdate = [&] {
    engine::Destroy(victim->GetGameObject());
    sleeper->GetGameObject()->SetActive(false);
    // A component created during the walk waits for the next frame, where it starts and updates
    // last. The hook then clears itself so that the change happens once.
    scene().CreateObject("late")->AddComponent<UpdateOnly>()->tag = "late";
    first->onUpdate = nullptr;
  };
  journal.clear();
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update"})) << "no victim, no sleeper";
  journal.clear();
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "late.Start", "late.Update"}));
  journal.clear();
  sleeper->GetGameObject()->SetActive(true);
  engine::Runtime::Get().Frame(0.01);
  // The sleeper has started before, so it comes back with Update alone, and ahead of "late", which
  // was attached after it.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "sleeper.Update", "late.Update"}));
}

// Replays depend on the order: whatever an earlier callback makes runnable runs
// later in the same walk, in its attach place, and what it stops never runs.
TEST_F(FrameLoopTest, ComponentsMadeRunnableMidWalkRunInTheirAttachPlace) {
  // Attaches one tagged component on an object of its own. The order of these calls is the attach
  // order that the expected journals follow: first, child, switched, moved, and later late.
  auto add = [&](const char* tag, engine::Transform* parent = nullptr) {
    auto* c = scene().CreateObject(tag, parent)->AddComponent<UpdateOnly>();
    c->tag = tag;
    return c;
  };
  auto* first = add("first");
  auto* hidden = scene().CreateObject("hidden");
  hidden->SetActive(false);
  add("child", &hidden->GetTransform());  // never woken yet
  auto* switched = add("switched");
  switched->SetEnabled(false);
  auto* moved = add("moved");
  auto* shelf = scene().CreateObject("shelf");
  shelf->SetActive(false);
  // Only "first" and "moved" start here. "child" sits under an inactive parent and "switched" is
  // disabled, so their Start is still owed when the hook below makes them runnable.
  engine::Runtime::Get().Frame(0.01);
  first->onUpdate = [&] {
    hidden->SetActive(true);
    switched->SetEnabled(true);
    moved->GetTransform().SetParent(&shelf->GetTransform());
    first->onUpdate = nullptr;
  };
  journal.clear();
  engine::Runtime::Get().Frame(0.01);
  // "moved" is missing because its new parent is inactive, which stops it before the walk reaches
  // it.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "child.Start", "child.Update", "switched.Start",
                                               "switched.Update"}));
  // Off and on again through its parent: back in its old place, before later ones.
  hidden->SetActive(false);
  // Added while "child" is off: if switching on appended a component to the end, "child" would now
  // run after "late" and the test would fail.
  add("late");
  hidden->SetActive(true);
  // Leaving the inactive shelf makes "moved" active again. It started in the first frame, so only
  // its Update is expected.
  moved->GetTransform().SetParent(nullptr);
  journal.clear();
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "child.Update", "switched.Update", "moved.Update",
                                               "late.Start", "late.Update"}));
}

TEST_F(FrameLoopTest, SurvivingObjectsKeepUpdatingAcrossLoadsAndOtherScenesDoNot) {
  auto& runtime = engine::Runtime::Get();
  runtime.RegisterSceneBuilder("Next", [](engine::Scene& s) { s.CreateObject("fresh")->AddComponent<UpdateOnly>()->tag = "fresh"; });
  auto* kept = scene().CreateObject("kept")->AddComponent<UpdateOnly>();
  kept->tag = "kept";
  // Keeps "kept" through the load, while "dropped" goes with the old scene.
  engine::DontDestroyOnLoad(kept->GetGameObject());
  scene().CreateObject("dropped")->AddComponent<UpdateOnly>()->tag = "dropped";
  // A scene of its own, outside the runtime's two, is never run by it.
  engine::Scene loose("loose");
  loose.CreateObject("loose")->AddComponent<UpdateOnly>()->tag = "loose";
  ASSERT_TRUE(runtime.LoadScene("Next"));
  journal.clear();
  runtime.Frame(0.01);
  // The load does not cut the frame short: the old scene's objects still start and update in it,
  // and "fresh" first runs in the frame after.
  EXPECT_EQ(journal, (std::vector<std::string>{"kept.Start", "kept.Update", "dropped.Start", "dropped.Update"}));
  journal.clear();
  runtime.Frame(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept.Update", "fresh.Start", "fresh.Update"}));
}

}  // namespace
