#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/engine/physics/TestCar.hpp"

namespace engine {
namespace {

using test::RunSeconds;

struct Listener : Component {
  std::vector<std::string> log;
  std::vector<Collider*> others;
  void OnTriggerEnter(Collider& c) override { Note("trigger enter", c); }
  void OnTriggerExit(Collider& c) override { Note("trigger exit", c); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("collision enter");
    others.push_back(c.collider);
  }
  void Note(const char* what, Collider& c) {
    log.push_back(what);
    others.push_back(&c);
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

class PhysicsComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Runtime::Get().SetHeadless(true);
  }
  void TearDown() override { Runtime::Reset(); }
  Scene& scene() { return Runtime::Get().ActiveScene(); }
};

TEST_F(PhysicsComponentsTest, TriggersAndCollisionsReachEveryComponentOfBothObjects) {
  MeshCollider* ground = test::MakeGround(scene());
  GameObject* gate = scene().CreateObject("Gate");
  gate->GetTransform().SetPosition({0, 2, 0});
  auto* volume = gate->AddComponent<BoxCollider>();
  volume->SetSize({4, 2, 1});
  volume->SetTrigger(true);
  auto* gateEar = gate->AddComponent<Listener>();

  GameObject* ball = scene().CreateObject("Ball");
  ball->GetTransform().SetPosition({0, 5, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.3f);
  // A trigger riding on the ball never reports the ball itself.
  GameObject* aura = scene().CreateObject("Aura", &ball->GetTransform());
  aura->AddComponent<SphereCollider>()->SetTrigger(true);
  auto* ballEar = ball->AddComponent<Listener>();

  RunSeconds(2.0f);  // falls through the gate onto the ground
  // The gate hears the ball and the volume it carries (a riding trigger meets standing ones).
  EXPECT_EQ(gateEar->Count("trigger enter"), 2);
  EXPECT_EQ(gateEar->Count("trigger exit"), 2);
  EXPECT_NE(std::find(gateEar->others.begin(), gateEar->others.end(), sphere), gateEar->others.end());
  EXPECT_EQ(sphere->GetAttachedRigidbody(), body);
  EXPECT_EQ(ballEar->Count("trigger enter"), 1);  // the gate, not its own aura
  EXPECT_EQ(ballEar->others.front(), volume);
  EXPECT_EQ(ballEar->Count("collision enter"), 1);
  EXPECT_EQ(ballEar->others.back(), ground);
  // The object follows its body.
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.3f, 0.02f);
}

TEST_F(PhysicsComponentsTest, ChildCollidersJoinTheBodyAndDisablingItLeavesThemStatic) {
  test::MakeGround(scene());
  GameObject* cart = scene().CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 2, 0});
  // Colliders first, body second: it gathers them.
  GameObject* foot = scene().CreateObject("Foot", &cart->GetTransform());
  foot->GetTransform().SetLocalPosition({0, -1, 0});
  foot->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
  auto* rb = cart->AddComponent<Rigidbody>();
  EXPECT_EQ(rb->Body()->ShapeCount(), 1);
  RunSeconds(2.0f);
  // Resting on its foot: the cart's origin is 1.1 m up.
  EXPECT_NEAR(cart->GetTransform().Position().y, 1.1f, 0.02f);

  rb->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::Of(scene()).Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);  // the foot is a static collider now
  EXPECT_NEAR(hit.point.y, 0.2f, 0.01f);
}

// A car body's collider is re-set after every dent: the body must rest on the new shape.
TEST_F(PhysicsComponentsTest, ResetMeshColliderReshapesAMovingBody) {
  test::MakeGround(scene());
  GameObject* crate = scene().CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 1.5f, 0});
  auto* collider = crate->AddComponent<MeshCollider>();
  auto box = [](float bottom) {
    std::vector<glm::vec3> v;
    for (float x : {-0.5f, 0.5f})
      for (float y : {bottom, 0.5f})
        for (float z : {-0.5f, 0.5f}) v.emplace_back(x, y, z);
    return v;
  };
  collider->SetConvex(true);
  collider->SetMesh(box(-0.5f), {});
  crate->AddComponent<Rigidbody>();
  RunSeconds(2.0f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);

  // The bottom pushed 0.3 m in: the crate sinks by as much, still upright.
  collider->SetMesh(box(-0.2f), {});
  RunSeconds(2.0f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.2f, 0.05f);
}

// A car's sensor volume rides its body: it meets a static wall and a static
// trigger it drives through, while two volumes that stand still never meet.
TEST_F(PhysicsComponentsTest, TriggerRidingABodyMeetsStaticCollidersAndTriggers) {
  GameObject* cart = scene().CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 5, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* sensor = scene().CreateObject("Sensor", &cart->GetTransform());
  auto* volume = sensor->AddComponent<BoxCollider>();
  volume->SetTrigger(true);
  auto* listener = sensor->AddComponent<Listener>();
  cart->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});

  GameObject* wall = scene().CreateObject("Wall");
  wall->GetTransform().SetPosition({0, 5, 4});
  wall->AddComponent<BoxCollider>()->SetSize({3, 3, 0.2f});
  GameObject* gate = scene().CreateObject("Gate");
  gate->GetTransform().SetPosition({0, 5, 2});
  auto* gateVolume = gate->AddComponent<BoxCollider>();
  gateVolume->SetTrigger(true);
  GameObject* post = scene().CreateObject("Post");  // a standing volume beside a standing box
  post->GetTransform().SetPosition({10, 5, 0});
  auto* postVolume = post->AddComponent<BoxCollider>();
  postVolume->SetTrigger(true);
  auto* postListener = post->AddComponent<Listener>();
  GameObject* stone = scene().CreateObject("Stone");
  stone->GetTransform().SetPosition({10, 5, 0.2f});
  stone->AddComponent<BoxCollider>();

  rb->SetVelocity({0, 0, 3});
  RunSeconds(1.0f);
  EXPECT_EQ(listener->Count("trigger enter"), 1);  // the gate
  RunSeconds(0.5f);
  EXPECT_EQ(listener->Count("trigger enter"), 2);  // and the wall ahead
  EXPECT_EQ(postListener->Count("trigger enter"), 0);
}

// A sensor that looks only for smaller things skips the ground mesh it dips into, and
// still meets a box it drives into.
TEST_F(PhysicsComponentsTest, SensorTurnedAwayFromStaticMeshesMeetsOnlyTheBox) {
  test::MakeGround(scene());
  GameObject* cart = scene().CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 0.3f, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  cart->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f, 0.5f});
  Listener* listeners[2] = {};
  Collider* sensors[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject* sensor = scene().CreateObject(i ? "Blind" : "Plain", &cart->GetTransform());
    auto* volume = sensor->AddComponent<BoxCollider>();
    volume->SetSize({1, 1, 1});  // reaches 0.2 m below the ground's surface
    volume->SetTrigger(true);
    sensors[i] = volume;
    listeners[i] = sensor->AddComponent<Listener>();
  }
  sensors[1]->SetMeetsStaticMeshes(false);  // after it is in the world: it is rebuilt
  GameObject* crate = scene().CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 0.5f, 3});
  auto* crateBox = crate->AddComponent<BoxCollider>();

  rb->SetVelocity({0, 0, 3});
  RunSeconds(1.0f);
  EXPECT_EQ(listeners[0]->Count("trigger enter"), 2);  // the ground, then the crate
  ASSERT_EQ(listeners[1]->Count("trigger enter"), 1);
  EXPECT_EQ(listeners[1]->others.front(), crateBox);
}

// A volume that stands on its own sleeps in the broadphase, but it still sees a body asleep
// inside it, and one that code moves onto a sleeping body meets it there and leaves it again.
TEST_F(PhysicsComponentsTest, StandingTriggersSeeSleepingBodiesAndFollowTheirObject) {
  GameObject* crate = scene().CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 5, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  crate->AddComponent<BoxCollider>();
  RunSeconds(0.02f);
  rb->Sleep();

  GameObject* zone = scene().CreateObject("Zone");
  zone->GetTransform().SetPosition({0, 5, 0});
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneListener = zone->AddComponent<Listener>();
  GameObject* gate = scene().CreateObject("Gate");
  gate->GetTransform().SetPosition({20, 5, 0});
  gate->AddComponent<BoxCollider>()->SetTrigger(true);
  auto* gateListener = gate->AddComponent<Listener>();

  RunSeconds(0.5f);
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_EQ(zoneListener->Count("trigger enter"), 1);
  EXPECT_EQ(gateListener->Count("trigger enter"), 0);

  gate->GetTransform().SetPosition({0.5f, 5, 0});
  RunSeconds(0.1f);
  EXPECT_EQ(gateListener->Count("trigger enter"), 1);
  gate->GetTransform().SetPosition({20, 5, 0});
  RunSeconds(0.1f);
  EXPECT_EQ(gateListener->Count("trigger exit"), 1);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(zoneListener->Count("trigger exit"), 0);
}

TEST_F(PhysicsComponentsTest, HingeSpringLimitsAndBreak) {
  GameObject* door = scene().CreateObject("Door");
  auto* rb = door->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(20.0f);
  door->AddComponent<BoxCollider>()->SetSize({1, 2, 0.1f});
  auto* hinge = door->AddComponent<HingeJoint>();
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetAxis({0, 1, 0});
  hinge->SetSpring(true, {200.0f, 20.0f, 0.0f});
  RunSeconds(0.1f);
  rb->SetAngularVelocity({0, 2.0f, 0});
  RunSeconds(4.0f);
  EXPECT_NEAR(hinge->Angle(), 0.0f, 2.0f);  // swung back and settled
  EXPECT_NEAR(rb->Position().x, 0.0f, 0.02f);

  hinge->SetSpring(false, {});
  hinge->SetLimits(true, {-30.0f, 30.0f});
  rb->SetAngularVelocity({0, 3.0f, 0});
  RunSeconds(1.0f);
  EXPECT_LE(std::abs(hinge->Angle()), 32.0f);

  float brokeAt = 0.0f;
  auto token = hinge->Broken.Subscribe([&](float f) { brokeAt = f; });
  hinge->SetBreakForce(500.0f, 500.0f);
  rb->AddForce({0, 0, 20000.0f});
  RunSeconds(0.2f);
  EXPECT_TRUE(hinge->IsBroken());
  EXPECT_FLOAT_EQ(brokeAt, 500.0f);
  EXPECT_FALSE(hinge->Enabled());
}

}  // namespace
}  // namespace engine
