// Measures how Bullet's internal step affects sinking and jitter, to back the
// world's default sub-step count. Prints the figures; asserts on the default.

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace engine {
namespace {

struct StepFigures {
  float dropLowest;   // lowest centre height of a 1 m box dropped from 10 m (rest: 0.5)
  float carSink;      // deepest sink below rest of a car-sized box sliding at 30 m/s (m)
  float carJitter;    // largest vertical speed while it slides, after landing (m/s)
};

StepFigures Measure(int subSteps) {
  StepFigures f{};
  {
    PhysicsWorld world;
    world.SetSubSteps(subSteps);
    test::AddGround(world, 400.0f, 40);
    PhysicsBody* box = test::AddBox(world, BodyType::Dynamic, {1.3f, 10.5f, 2.7f}, glm::vec3(1.0f), 10.0f);
    f.dropLowest = 10.0f;
    for (int i = 0; i < 150; ++i) {
      test::Step(world, 1);
      f.dropLowest = std::min(f.dropLowest, box->Position().y);
    }
  }
  {
    PhysicsWorld world;
    world.SetSubSteps(subSteps);
    test::AddGround(world, 400.0f, 80);  // 5 m cells: many inner edges to cross
    const glm::vec3 size(1.8f, 1.4f, 4.5f);
    PhysicsBody* car = test::AddBox(world, BodyType::Dynamic, {0.4f, 0.72f, -150.0f}, size, 1200.0f);
    test::Step(world, 10);
    car->SetVelocity({0, 0, 30});
    for (int i = 0; i < 100; ++i) {
      test::Step(world, 1);
      f.carSink = std::max(f.carSink, 0.7f - car->Position().y);
      f.carJitter = std::max(f.carJitter, std::abs(car->Velocity().y));
    }
  }
  return f;
}

TEST(PhysicsStepTest, DefaultSubStepsKeepBodiesOutOfTheGround) {
  for (int steps : {1, 2, 4, 8}) {
    const StepFigures f = Measure(steps);
    std::printf("sub-steps %d: drop lowest %.3f m, car sink %.4f m, car jitter %.3f m/s\n", steps, f.dropLowest,
                f.carSink, f.carJitter);
    if (steps == PhysicsWorld::kDefaultSubSteps) {
      EXPECT_GT(f.dropLowest, 0.38f);
      EXPECT_LT(f.carSink, 0.01f);
      EXPECT_LT(f.carJitter, 0.08f);
    }
  }
}

}  // namespace
}  // namespace engine
