/*
 * Checks the physics world from the outside: each test builds its own world, places bodies, steps
 * it and compares poses, velocities, recorded events or query results with figures worked out by
 * hand. Events reach a test through a Recorder, which has to be set as owner before the steps
 * whose reports it should catch. Tests that need exact speeds or straight paths turn gravity off
 * first. Expected distances follow from box sizes, which are full extents, so a 1 m box reaches
 * 0.5 m from its centre.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace engine {
namespace {

using test::AddBox;
using test::AddGround;
using test::Recorder;
using test::Step;

// The box's underside starts 2.5 m up and lands after about 0.7 s. The 60 steps cover 1.2 s, which
// leaves time to settle before the landing pose is taken as the reference for the next 2 s.
TEST(PhysicsWorldTest, BoxRestsOnMeshGroundWithoutSinking) {
  PhysicsWorld world;
  AddGround(world);
  PhysicsBody* box = AddBox(world, BodyType::Dynamic, {0.3f, 3.0f, 0.7f}, glm::vec3(1.0f), 10.0f);
  // It lands across a grid vertex, where four cells' inner edges meet.
  Step(world, 60);
  const glm::vec3 landed = box->Position();
  EXPECT_NEAR(landed.y, 0.5f, 0.01f);
  EXPECT_NEAR(landed.x, 0.3f, 0.05f);
  Step(world, 100);
  EXPECT_LT(glm::length(box->Position() - landed), 0.002f);  // no creep, no jitter
  EXPECT_LT(glm::length(box->Velocity()), 0.01f);
}

TEST(PhysicsWorldTest, TriggerReportsEnterStayExitAndQueriesSkipIt) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  PhysicsBody* trigger = AddBox(world, BodyType::Trigger, {0, 0, 0}, glm::vec3(2.0f));
  PhysicsBody* mover = AddBox(world, BodyType::Dynamic, {-5, 0, 0}, glm::vec3(0.5f));
  Recorder triggerLog, moverLog;
  trigger->SetOwner(&triggerLog);
  mover->SetOwner(&moverLog);
  mover->SetVelocity({5, 0, 0});  // crosses the 2 m volume in about 0.5 s
  // With half sizes of 1 and 0.25 m the boxes overlap while the mover's x runs from -1.25 to 1.25,
  // about 25 steps, hence more than 10 Stay reports. After 100 steps it is near x = 5, clear of
  // the rays and spheres below.
  Step(world, 100);

  EXPECT_EQ(triggerLog.Count(triggerLog.triggers, ContactPhase::Enter), 1);
  EXPECT_EQ(triggerLog.Count(triggerLog.triggers, ContactPhase::Exit), 1);
  EXPECT_GT(triggerLog.Count(triggerLog.triggers, ContactPhase::Stay), 10);
  ASSERT_FALSE(triggerLog.triggers.empty());
  EXPECT_EQ(triggerLog.triggers.front().other, mover);
  EXPECT_EQ(moverLog.Count(moverLog.triggers, ContactPhase::Enter), 1);
  EXPECT_EQ(moverLog.triggers.front().other, trigger);
  EXPECT_TRUE(moverLog.contacts.empty());  // a trigger never pushes
  EXPECT_NEAR(mover->Velocity().x, 5.0f, 1e-3f);

  RaycastHit hit;
  // The default filter passes over triggers; the same ray finds the volume once the filter asks
  // for them. It starts at y = 5 and the top face is at y = 1, so the distance is 4.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
  QueryFilter withTriggers;
  withTriggers.triggers = QueryTriggerInteraction::Collide;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, withTriggers));
  EXPECT_EQ(hit.body, trigger);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.5f).empty());
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, withTriggers).size(), 1u);
}

// The exit comes as the body leaves the volume, not when the broadphase lets go.
TEST(PhysicsWorldTest, BodyFallingThroughTriggerExitsAsItLeaves) {
  PhysicsWorld world;
  PhysicsBody* trigger = AddBox(world, BodyType::Trigger, {0, 2, 0}, {4, 2, 1});  // y from 1 to 3
  PhysicsBody* ball = AddBox(world, BodyType::Dynamic, {0, 5, 0}, glm::vec3(0.6f));
  Recorder log;
  trigger->SetOwner(&log);
  // A value below any passing result: it keeps the loop running until an exit is seen, and if none
  // comes within 100 steps it fails the lower bound at the end.
  float topAtExit = -1.0f;
  for (int step = 0; step < 100 && topAtExit < -0.5f; ++step) {
    Step(world, 1);
    if (log.Count(log.triggers, ContactPhase::Exit) > 0) topAtExit = ball->Position().y + 0.3f;
  }
  EXPECT_EQ(log.Count(log.triggers, ContactPhase::Enter), 1);
  // Out by less than a step's fall (about 0.2 m here) plus the shapes' margins.
  EXPECT_LT(topAtExit, 1.0f);
  // The lower bound catches a late exit: the top of the falling box leaves the volume at y = 1, so
  // a report at 0.7 or below would be more than a step behind.
  EXPECT_GT(topAtExit, 0.7f);
}

// A fast body's broadphase box runs ahead of it; only a real overlap may report.
TEST(PhysicsWorldTest, FastBodyPassingCloseBesideTriggerAndBoxReportsOnlyRealOverlaps) {
  struct Case {
    float gap;  // between the mover's side and the others' sides; negative overlaps
    int events;
  };
  for (const Case c : {Case{0.1f, 0}, Case{0.05f, 0}, Case{-0.1f, 1}}) {
    SCOPED_TRACE(c.gap);
    PhysicsWorld world;
    world.SetGravity(glm::vec3(0.0f));
    // Half the mover's width plus half the other box's width plus the gap. A gap of 0.1 gives 1.6,
    // so the mover's side is at 0.5 and the trigger's at 0.6.
    const float beside = 0.5f + 1.0f + c.gap;
    PhysicsBody* trigger = AddBox(world, BodyType::Trigger, {20, 0, beside}, glm::vec3(2.0f));
    // Stands on the opposite side and 20 m further on, so the mover has left the trigger (x =
    // 21.5) before it can touch this box (x = 38.5), and a collision cannot disturb the trigger
    // counts.
    PhysicsBody* parked = AddBox(world, BodyType::Dynamic, {40, 0, -beside}, glm::vec3(2.0f), 1000.0f);
    PhysicsBody* mover = AddBox(world, BodyType::Dynamic, {0, 0, 0}, glm::vec3(1.0f), 1000.0f);
    Recorder triggerLog, parkedLog;
    trigger->SetOwner(&triggerLog);
    parked->SetOwner(&parkedLog);
    mover->SetVelocity({30, 0, 0});  // a car at 108 km/h
    // At 30 m/s the mover covers 0.6 m a step and 60 m in all, enough to pass both boxes when
    // nothing slows it.
    Step(world, 100);
    EXPECT_EQ(triggerLog.Count(triggerLog.triggers, ContactPhase::Enter), c.events);
    EXPECT_EQ(triggerLog.Count(triggerLog.triggers, ContactPhase::Exit), c.events);
    // Only whether a contact began is compared, not how many times, since a scraping hit may part
    // and touch again.
    EXPECT_EQ(parkedLog.Count(parkedLog.contacts, ContactPhase::Enter) > 0, c.events > 0);
    if (c.events == 0) {
      EXPECT_NEAR(mover->Velocity().x, 30.0f, 1e-3f);
    }
  }
}

TEST(PhysicsWorldTest, LayerMatrixDecidesWhatCollidesAndMasksFilterQueries) {
  PhysicsWorld world;
  AddGround(world, 50.0f, 5, 8);
  // The pair is switched off as (8, 9) and read back below as (9, 8): the order of the layers must
  // not matter. Layer 9 must still collide with itself.
  world.SetLayerCollision(8, 9, false);
  PhysicsBody* ghostly = AddBox(world, BodyType::Dynamic, {0, 2, 0}, glm::vec3(1.0f), 1.0f, 9);
  PhysicsBody* solid = AddBox(world, BodyType::Dynamic, {3, 2, 0}, glm::vec3(1.0f), 1.0f, 10);
  // In 1.2 s of free fall a body drops about 7 m, so the ghostly box ends far below the -1 m
  // limit, while the solid one has landed.
  Step(world, 60);
  EXPECT_LT(ghostly->Position().y, -1.0f);  // fell through the ground
  EXPECT_NEAR(solid->Position().y, 0.5f, 0.03f);
  EXPECT_FALSE(world.Layers().Collides(9, 8));
  EXPECT_TRUE(world.Layers().Collides(9, 9));

  RaycastHit hit;
  QueryFilter onlyGround;
  onlyGround.layerMask = LayerMask::Bit(8);
  // The solid box stands in the way at x = 3, so reaching the ground at y = 0 proves that the mask
  // lets the ray pass through other layers. The inverted mask then stops it at the box.
  ASSERT_TRUE(world.Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, onlyGround));
  EXPECT_EQ(hit.layer, 8);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  QueryFilter skipGround;
  skipGround.layerMask = ~LayerMask::Bit(8);
  ASSERT_TRUE(world.Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, skipGround));
  EXPECT_EQ(hit.body, solid);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST(PhysicsWorldTest, CollisionRecordCarriesContactsImpulseAndImpactSpeed) {
  PhysicsWorld world;
  PhysicsBody* ground = AddGround(world);
  PhysicsBody* box = AddBox(world, BodyType::Dynamic, {0, 5.5f, 0}, glm::vec3(1.0f), 2.0f);
  Recorder log, groundLog;
  box->SetOwner(&log);
  ground->SetOwner(&groundLog);
  Step(world, 100);
  ASSERT_GE(log.contacts.size(), 2u);
  const auto& enter = log.contacts.front();
  EXPECT_EQ(enter.phase, ContactPhase::Enter);
  EXPECT_EQ(enter.other, ground);
  ASSERT_FALSE(enter.collision.contacts.empty());
  EXPECT_NEAR(enter.collision.contacts[0].normal.y, 1.0f, 0.05f);  // from the ground into the box
  // Dropped 5 m: about 9.9 m/s, the ground rushing up at the box.
  EXPECT_NEAR(enter.collision.relativeVelocity.y, 9.9f, 0.5f);
  // Stopping 2 kg at about 9.9 m/s takes close to 20 N*s; the bound of 16 leaves room for solver
  // losses.
  EXPECT_GT(enter.collision.impulse.y, 2.0f * 8.0f);
  // One Enter and no Exit also means the box did not bounce clear of the ground, which would have
  // ended the contact and begun another.
  EXPECT_EQ(log.Count(log.contacts, ContactPhase::Enter), 1);
  EXPECT_EQ(log.Count(log.contacts, ContactPhase::Exit), 0);
  // The ground hears the mirror image.
  ASSERT_FALSE(groundLog.contacts.empty());
  EXPECT_EQ(groundLog.contacts.front().other, box);
  EXPECT_NEAR(groundLog.contacts.front().collision.relativeVelocity.y, -9.9f, 0.5f);

  // Lifting the box by its pose, without any velocity, must still end the contact within the next
  // steps.
  box->SetPose({0, 10, 0}, glm::quat(1, 0, 0, 0));
  Step(world, 2);
  EXPECT_EQ(log.Count(log.contacts, ContactPhase::Exit), 1);
}

TEST(PhysicsWorldTest, QueriesFindNearestAllAndOverlaps) {
  PhysicsWorld world;
  AddGround(world);
  PhysicsBody* near = AddBox(world, BodyType::Static, {0, 0.5f, 5}, glm::vec3(1.0f));
  PhysicsBody* far = AddBox(world, BodyType::Static, {0, 0.5f, 10}, glm::vec3(1.0f));
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.body, near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // The near face is 4.5 m away, so a range of 4 misses it. A zero direction must give no hit
  // rather than an undefined one.
  EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 4.0f));
  EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 0, 0}, hit));

  const auto all = world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 20.0f);
  // Hits come back nearest first, which is why the first and last entries can be checked by body.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].body, near);
  EXPECT_EQ(all.back().body, far);

  ASSERT_TRUE(world.SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.body, near);
  // The cast distance is how far the centre travels: the 0.25 m sphere stops at z = 4.25 while its
  // contact point lies on the face at 4.5. The sideways capsule has the same radius and so the
  // same distance.
  EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
  ASSERT_TRUE(world.CapsuleCast({-0.2f, 0.5f, 0}, {0.2f, 0.5f, 0}, 0.25f, {0, 0, 1}, hit, 20.0f));
  EXPECT_NEAR(hit.distance, 4.25f, 0.02f);

  // The second argument holds half extents: z runs from 4.5 to 10.5 and reaches both boxes, while
  // y from 0.1 to 0.9 stays off the ground. Read as full sizes, z would span 6 to 9 and meet
  // neither.
  const auto inside = world.OverlapBox({0, 0.5f, 7.5f}, {0.5f, 0.4f, 3.0f}, glm::quat(1, 0, 0, 0));
  ASSERT_EQ(inside.size(), 2u);
  // This sphere's lowest point is at y = 0.1, just above the ground, and both boxes are 2 m from
  // its centre.
  EXPECT_EQ(world.OverlapSphere({0, 0.5f, 7.5f}, 0.4f).size(), 0u);
  EXPECT_EQ(world.OverlapSphere({0, 0.5f, 7.5f}, 1.0f).size(), 1u);  // reaches the ground
  // A tall upright capsule between the boxes reaches both and the ground; beside them only the ground.
  EXPECT_EQ(world.OverlapCapsule({0, 20.0f, 7.5f}, {0, -20.0f, 7.5f}, 2.2f).size(), 3u);
  EXPECT_EQ(world.OverlapCapsule({6.0f, 20.0f, 7.5f}, {6.0f, -20.0f, 7.5f}, 2.2f).size(), 1u);
}

TEST(PhysicsWorldTest, ForceModesAndFreezeMask) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  struct Case {
    ForceMode mode;
    // For the four modes in turn: 0.05, 0.2, 2.5 and 10 m/s. Only the first two depend on the step
    // length, and only Force and Impulse on the mass.
    float expectedSpeed;  // after one 0.02 s step, 4 kg body, input 10
  };
  const Case cases[] = {{ForceMode::Force, 10.0f / 4.0f * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 4.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const auto& c : cases) {
    PhysicsBody* body = AddBox(world, BodyType::Dynamic, {0, 0, 0}, glm::vec3(1.0f), 4.0f);
    body->AddForce({10, 0, 0}, c.mode);
    Step(world, 1);
    EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // The next case places its body at the same spot, so this one has to go or the two would push
    // each other apart.
    world.DestroyBody(body);
  }

  // Mask 10 freezes X and Z: pushing sideways does nothing, up still works.
  PhysicsBody* held = AddBox(world, BodyType::Dynamic, {0, 0, 0}, glm::vec3(1.0f), 1.0f);
  // The sideways speed is given before the freeze, so the mask has to stop motion already under
  // way as well as new forces.
  held->SetVelocity({3, 0, 3});
  held->SetConstraints(10);
  EXPECT_EQ(held->Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  held->AddForce({100, 100, 100});
  Step(world, 10);
  EXPECT_FLOAT_EQ(held->Position().x, 0.0f);
  EXPECT_FLOAT_EQ(held->Position().z, 0.0f);
  EXPECT_GT(held->Position().y, 0.1f);
  held->SetConstraints(RigidbodyConstraints::None);
  held->AddForce({100, 0, 0});
  Step(world, 1);
  EXPECT_GT(held->Position().x, 0.0f);
}

TEST(PhysicsWorldTest, ForceAtPositionSpinsAndPointVelocityFollows) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  PhysicsBody* body = AddBox(world, BodyType::Dynamic, {0, 0, 0}, glm::vec3(1.0f), 1.0f);
  body->SetCenterOfMass({0, -0.25f, 0});
  EXPECT_NEAR(body->WorldCenterOfMass().y, -0.25f, 1e-5f);
  EXPECT_NEAR(body->Position().y, 0.0f, 1e-5f);  // moving the centre of mass does not move the body
  // The lever arm of +Y with a push along +Z gives a torque about +X. No step runs in this test:
  // an impulse has to show in the velocities at once.
  body->AddForceAtPosition({0, 0, 1}, {0, 0.75f, 0}, ForceMode::Impulse);  // 1 m above the centre of mass
  EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-4f);
  EXPECT_GT(body->AngularVelocity().x, 0.1f);
  const glm::vec3 top = body->GetPointVelocity(body->WorldCenterOfMass() + glm::vec3(0, 1, 0));
  EXPECT_GT(top.z, 1.0f);  // the top moves faster than the centre
}

TEST(PhysicsWorldTest, KinematicBodyFollowsItsTargetAndPushesOthers) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  PhysicsBody* pusher = AddBox(world, BodyType::Kinematic, {0, 0, 0}, glm::vec3(1.0f));
  PhysicsBody* ball = AddBox(world, BodyType::Dynamic, {1.5f, 0, 0}, glm::vec3(1.0f), 1.0f);
  for (int i = 1; i <= 25; ++i) {
    // A new target before each step, 0.1 m further on, moves the pusher at 5 m/s. It closes the
    // 0.5 m gap in about 5 steps, and its front face ends at x = 3.
    pusher->MoveKinematic({0.1f * i, 0, 0}, glm::quat(1, 0, 0, 0));
    Step(world, 1);
  }
  EXPECT_NEAR(pusher->Position().x, 2.5f, 1e-4f);
  EXPECT_GT(ball->Position().x, 2.9f);
}

TEST(PhysicsWorldTest, SleepingBodyWakesOnForce) {
  PhysicsWorld world;
  AddGround(world);
  PhysicsBody* box = AddBox(world, BodyType::Dynamic, {0, 0.5f, 0}, glm::vec3(1.0f), 1.0f);
  // Four seconds at rest, long enough for the world to put the box to sleep by itself; the force
  // must then wake it, or it would stay where it is.
  Step(world, 200);
  EXPECT_TRUE(box->IsSleeping());
  box->AddForce({0, 0, 500});
  Step(world, 5);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_GT(box->Velocity().z, 0.5f);
}

// Bullet leaves a sleeping body's bounds alone: one moved but left asleep would be missed by
// queries and contacts at its new place.
TEST(PhysicsWorldTest, KinematicBodySleepsWhenToldAndWakesOnItsNextMove) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  PhysicsBody* car = AddBox(world, BodyType::Kinematic, {0, 0, 0}, glm::vec3(1.0f));
  // True only when the first thing under x is the car, so it tests the bounds the queries use and
  // not merely the stored position.
  auto hitAt = [&](float x) {
    RaycastHit hit;
    return world.Raycast({x, 5, 0}, {0, -1, 0}, hit, 10.0f) && hit.body == car;
  };
  car->Sleep();
  Step(world, 3);
  EXPECT_TRUE(car->IsSleeping());
  EXPECT_TRUE(hitAt(0.0f));

  car->MoveKinematic({3, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(car->IsSleeping());
  Step(world, 1);
  EXPECT_TRUE(hitAt(3.0f));
  EXPECT_FALSE(hitAt(0.0f));
  car->MoveKinematic({3.5f, 0, 0}, glm::quat(1, 0, 0, 0));
  Step(world, 1);
  // The car now covers x from 3 to 4. Before this move it ended at 3.5, so a hit at 3.7 shows that
  // the bounds followed the second move too.
  EXPECT_TRUE(hitAt(3.7f));

  car->Sleep();
  // Setting a pose has to wake the body just as a move does. The move that follows, with no step
  // between, decides where it ends up.
  car->SetPose({-4, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(car->IsSleeping());
  car->MoveKinematic({-6, 0, 0}, glm::quat(1, 0, 0, 0));
  Step(world, 1);
  EXPECT_TRUE(hitAt(-6.0f));
}

TEST(PhysicsWorldTest, MovingBodyBoundsListOnlyMovingBodiesOfTheLayers) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  AddBox(world, BodyType::Static, {0, 0, 0}, glm::vec3(1.0f), 1.0f, 2);
  AddBox(world, BodyType::Trigger, {0, 0, 0}, glm::vec3(1.0f), 1.0f, 2);
  PhysicsBody* dynamic = AddBox(world, BodyType::Dynamic, {10, 0, 0}, glm::vec3(2.0f), 1.0f, 2);
  PhysicsBody* kinematic = AddBox(world, BodyType::Kinematic, {-10, 0, 0}, glm::vec3(1.0f), 1.0f, 2);
  AddBox(world, BodyType::Dynamic, {20, 0, 0}, glm::vec3(1.0f), 1.0f, 3);
  QueryFilter filter;
  filter.layerMask = LayerMask::Bit(2);
  std::vector<PhysicsWorld::BodyBounds> bounds;
  // No step has run yet, so the bounds must be right as soon as bodies are placed. The static box
  // and the trigger drop out by type, the last box by its layer.
  world.MovingBodyBounds(filter, bounds);
  ASSERT_EQ(bounds.size(), 2u);
  for (const auto& b : bounds) {
    ASSERT_TRUE(b.body == dynamic || b.body == kinematic);
    EXPECT_EQ(b.layers, LayerMask::Bit(2));
    const glm::vec3 centre = b.body->Position();
    const float half = b.body == dynamic ? 1.0f : 0.5f;
    EXPECT_LE(b.min.x, centre.x - half);
    EXPECT_GE(b.max.x, centre.x + half);
    EXPECT_LT(b.max.x - b.min.x, 2.0f * half + 0.2f);  // the body's box, not the world's
  }
}

}  // namespace
}  // namespace engine
