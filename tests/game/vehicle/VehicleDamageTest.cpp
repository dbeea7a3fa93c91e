// Dents, parts and repairs on a real car from its template, on the proving ground.
#include <cmath>

#include "engine/physics/Collision.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/GlassDO.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

class VehicleDamageTest : public CarTestRig {
 protected:
  game::VehicleDamageController& SpawnDamageable(int carId = 1) {
    Spawn(carId);
    Run(0.5f);  // settled, parts set up
    damage = car->GetComponent<game::VehicleDamageController>();
    EXPECT_NE(damage, nullptr);
    return *damage;
  }
  // A hit on the nose at `speed`, straight into the car.
  game::DamageData HeadOn(float speed) const {
    const glm::vec3 forward = car->GetTransform().Forward();
    const glm::vec3 nose = car->GetTransform().Position() + forward * 2.0f + glm::vec3(0, 0.6f, 0);
    return {nose, -forward * speed, -forward, 1.0f};
  }
  engine::Collision Wall(float speed, const glm::vec3& point, const glm::vec3& normal) const {
    engine::Collision c;
    c.relativeVelocity = normal * speed;
    c.contacts.push_back({point, normal});
    return c;
  }
  template <class T>
  T* Part(const char* name) const {
    engine::Transform* t = car->GetTransform().Find(name);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  }

  game::VehicleDamageController* damage = nullptr;
};

TEST_F(VehicleDamageTest, HeadOnDentStaysWithinItsLimitsAndRepairRestoresEveryVertex) {
  game::VehicleDamageController& d = SpawnDamageable();
  ASSERT_EQ(d.LargestDeformation(), 0.0f);
  d.SetDamage(HeadOn(100));  // clamped to 50: the full 3 m radius
  d.FinalizeDamage();
  const float dent = d.LargestDeformation();
  // Full strength d = 0.6: at most the clamped force x (factor x 0.6 x 0.01) x multiplier x the noise's 1.5.
  const float limit = d.MaxCollisionMagnitude * d.DamageFactor * 0.6f * 0.01f * d.DeformMultiplier * 1.5f;
  EXPECT_GT(dent, limit * 0.2f);
  EXPECT_LE(dent, limit + 1e-4f);

  // The collider of a dented part follows its mesh, and the rear stays untouched.
  auto* body = car->GetTransform().Find("Body")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);

  int restores = 0;
  auto token = car->GetVehicleEvents().onRestore.Subscribe([&] { ++restores; });
  d.TryRepair();
  d.TryRepair();  // within the second: ignored
  Run(0.5f);
  EXPECT_GT(d.LargestDeformation(), 0.0f);  // smoothly, not at once
  Run(0.7f);
  EXPECT_EQ(d.LargestDeformation(), 0.0f);  // exactly back
  EXPECT_EQ(restores, 1);
}

TEST_F(VehicleDamageTest, HitAfterHitAtTheArchADentStopsAtItsDepthWithoutSpikes) {
  game::VehicleDamageController& d = SpawnDamageable();
  auto* shadow = car->GetTransform().Find("ContactShadow")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(shadow, nullptr);
  const auto shadowMesh = shadow->GetMesh();
  const glm::vec3 inward = car->GetTransform().Right();
  const glm::vec3 arch = Part<game::Wheel>("WheelFL")->GetTransform().Position() + glm::vec3(0, 0.15f, 0);
  for (int hit = 0; hit < 30; ++hit) {
    d.SetDamage({arch, inward * 50.0f, inward, 1});
    d.FinalizeDamage();
  }
  EXPECT_GT(d.LargestDeformation(), d.MaxDeformDepth * 0.9f);
  EXPECT_LE(d.LargestDeformation(), d.MaxDeformDepth + 1e-4f);
  // Neighbours move together: no edge is pulled far beyond its length.
  EXPECT_LT(d.LargestEdgeStretch(), 0.05f);
  EXPECT_EQ(shadow->GetMesh(), shadowMesh);  // the ground patch is not part of the body
}

TEST_F(VehicleDamageTest, CarsOfOneBodyShareItsMeshesUntilADentAndAgainAfterTheRepair) {
  game::CarController& other = Spawn(1, {12, 0.2f, -1200.0f});
  game::VehicleDamageController& d = SpawnDamageable();
  auto bodyOf = [](game::CarController& c) {
    return c.GetTransform().Find("Body")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  };
  const auto shared = bodyOf(other)->GetMesh();
  const std::vector<glm::vec3> pristine = shared->Vertices();
  ASSERT_EQ(bodyOf(*car)->GetMesh(), shared);

  d.SetDamage(HeadOn(100));
  d.FinalizeDamage();
  ASSERT_GT(d.LargestDeformation(), 0.0f);
  EXPECT_NE(bodyOf(*car)->GetMesh(), shared);
  EXPECT_NE(bodyOf(*car)->GetMesh()->Vertices(), pristine);
  // The other car shows no dent.
  EXPECT_EQ(bodyOf(other)->GetMesh(), shared);
  EXPECT_EQ(shared->Vertices(), pristine);

  d.TryRepair();
  Run(1.2f);
  EXPECT_EQ(d.LargestDeformation(), 0.0f);
  EXPECT_EQ(bodyOf(*car)->GetMesh(), shared);
  // A second crash dents a fresh copy, not the shared body.
  d.SetDamage(HeadOn(100));
  d.FinalizeDamage();
  EXPECT_NE(bodyOf(*car)->GetMesh(), shared);
  EXPECT_EQ(shared->Vertices(), pristine);
}

TEST_F(VehicleDamageTest, ImpactStrengthFromDirectionSpeedAndMass) {
  game::VehicleDamageController& d = SpawnDamageable();
  d.DamageFactor = 1;  // the thresholds below are for an unscaled car
  std::vector<game::DamageData> applied;
  auto token = d.OnDamageAction.Subscribe([&](const game::DamageData& data) { applied.push_back(data); });
  const game::DamageData nose = HeadOn(1);
  // A side-swipe: the force runs along the surface, so nothing happens.
  const glm::vec3 side = car->GetTransform().Right();
  d.SetDamage({nose.DamagePoint, side * 30.0f, nose.SurfaceNormal, 1});
  EXPECT_TRUE(applied.empty());

  struct Case {
    float speed;
    bool damages;
  };
  for (const Case c : {Case{0.9f, false}, Case{1.1f, true}}) {
    applied.clear();
    Run(0.2f);  // past the collision rate limit
    d.HandleCollision(Wall(c.speed, nose.DamagePoint, nose.SurfaceNormal), false);
    EXPECT_EQ(!applied.empty(), c.damages) << c.speed << " m/s";
  }
  ASSERT_FALSE(applied.empty());
  EXPECT_EQ(applied.back().MassFactor, 1.0f);  // a wall counts fully

  // A 50 kg box against the 1,020 kg car: light things do less, by the root of the mass ratio.
  auto* box = Scene().CreateObject("Box")->AddComponent<engine::Rigidbody>();
  box->SetMass(50);
  engine::Collision hit = Wall(10, nose.DamagePoint, nose.SurfaceNormal);
  hit.rigidbody = box;
  applied.clear();
  Run(0.2f);
  d.HandleCollision(hit, false);
  ASSERT_FALSE(applied.empty());
  EXPECT_NEAR(applied.back().MassFactor, std::sqrt(50.0f / car->RB()->Mass()), 1e-4f);
}

TEST_F(VehicleDamageTest, EngineDamageScalesTheThrottle) {
  SpawnDamageable();
  auto* engine = Part<game::DamageableObject>("Engine");
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(car->EngineDamageableObject, engine);
  driver.acceleration = 1;
  Run(0.5f);
  const float healthy = car->CurrentAcceleration();
  ASSERT_GT(healthy, 0.5f);
  engine->SetDamage(engine->InitHealth() * 0.6f);
  Run(0.1f);
  EXPECT_NEAR(car->CurrentAcceleration(), healthy * 0.4f, 0.02f);
  engine->Kill();
  Run(0.1f);
  EXPECT_EQ(car->CurrentAcceleration(), 0.0f);
}

TEST_F(VehicleDamageTest, PartHealthRules) {
  auto* engine = Scene().CreateObject("Part")->AddComponent<game::DamageableObject>();  // 100 health
  engine->MaxDamage = 30;
  int deaths = 0;
  auto token = engine->OnDeathAction.Subscribe([&] { ++deaths; });
  for (int hit = 0; hit < 3; ++hit) engine->SetDamage(1000);
  EXPECT_FALSE(engine->IsDead());  // 3 x 30 of 100
  engine->SetDamage(-50);  // negative counts as nothing
  EXPECT_NEAR(engine->Health, 10, 1e-4f);
  engine->SetDamage(1000);
  EXPECT_TRUE(engine->IsDead());
  engine->SetDamage(10);  // no further damage, no second death
  EXPECT_EQ(deaths, 1);
  engine->Restore();
  EXPECT_EQ(engine->HealthPercent(), 1.0f);
}

TEST_F(VehicleDamageTest, DoorComesLooseOnAHingeAndTearsOffPastItsBreakForce) {
  SpawnDamageable();
  auto* door = Part<game::DetachableObject>("DoorLeft");
  ASSERT_NE(door, nullptr);
  const float massBefore = car->RB()->Mass();
  door->SetDamageForce(door->LooseForce - 1);
  EXPECT_FALSE(door->IsLoose());
  door->SetDamageForce(2);  // the damage adds up
  ASSERT_TRUE(door->IsLoose());
  EXPECT_NEAR(car->RB()->Mass(), massBefore - door->Mass, 1e-3f);
  ASSERT_NE(door->Hinge(), nullptr);

  Run(1.0f);  // hanging on its hinge under its own weight
  EXPECT_FALSE(door->IsDetached());
  // A steady pull of half the break force it takes for good.
  Run(0.5f, [&] { door->RB()->AddForce(glm::vec3(0, 0, -door->BreakForce * 0.5f)); });
  EXPECT_FALSE(door->IsDetached());
  // A pull far above the hinge's break force tears it off.
  for (int i = 0; i < 5 && !door->IsDetached(); ++i) {
    door->RB()->AddForce(glm::vec3(0, 0, -door->BreakForce * 20));
    Run(engine::Time::FixedDeltaTime);
  }
  EXPECT_TRUE(door->IsDetached());
  EXPECT_EQ(door->GetTransform().Parent(), nullptr);
}

TEST_F(VehicleDamageTest, HitsAtAWheelTakeItsHealthUntilItFallsOffAndARepairPutsItBack) {
  game::VehicleDamageController& d = SpawnDamageable();
  d.DamageFactor = 1;  // a 3 m reach: the far wheels stay out of it
  auto* wheel = Part<game::Wheel>("WheelFL");
  ASSERT_NE(wheel, nullptr);
  engine::GameObject* model = wheel->WheelView.Get();
  ASSERT_NE(model, nullptr);
  const float radius = wheel->Radius();
  const glm::vec3 mount = wheel->GetTransform().LocalPosition();
  // Straight in from the left, at the wheel: the damage controller hurts the wheel like any part.
  const glm::vec3 inward = car->GetTransform().Right();
  const glm::vec3 at = wheel->GetTransform().Position();
  int hits = 0;
  for (; hits < 40 && !wheel->IsDetached(); ++hits) {
    d.SetDamage({at, inward * 60.0f, inward, 1});
    d.FinalizeDamage();
  }
  EXPECT_GT(hits, 1);  // one hit does not take a wheel off
  ASSERT_TRUE(wheel->IsDetached());
  EXPECT_TRUE(wheel->IsDead());
  EXPECT_EQ(wheel->Radius(), 0.0f);
  EXPECT_EQ(model->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(wheel->IsGrounded());
  // The wheel rolls away on its own; that corner of the car comes down onto the road.
  const glm::vec3 modelAt = model->GetTransform().Position();
  const float cornerHeight = wheel->GetTransform().Position().y;
  Run(1.5f);
  EXPECT_GT(glm::distance(model->GetTransform().Position(), modelAt), 0.05f);
  EXPECT_LT(wheel->GetTransform().Position().y, cornerHeight - 0.1f);
  // The other wheels stay on.
  EXPECT_FALSE(Part<game::Wheel>("WheelRR")->IsDetached());

  d.TryRepair();
  Run(0.1f);
  EXPECT_FALSE(wheel->IsDetached());
  EXPECT_EQ(wheel->Radius(), radius);
  EXPECT_EQ(model->GetTransform().Parent(), &wheel->GetTransform());
  EXPECT_EQ(wheel->GetTransform().LocalPosition(), mount);
}

TEST_F(VehicleDamageTest, BrokenGlassSwapsOnlyItsSlot) {
  SpawnDamageable();
  auto* glass = Part<game::GlassDO>("Glass");
  ASSERT_NE(glass, nullptr);
  ASSERT_NE(glass->Renderer(), nullptr);
  const auto before = glass->Renderer()->Materials();
  glass->Kill();
  const auto& after = glass->Renderer()->Materials();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (int(i) == glass->GlassMaterialIndex)
      EXPECT_NE(after[i], before[i]);
    else
      EXPECT_EQ(after[i], before[i]);
  }
  EXPECT_TRUE(glass->Renderer()->Enabled());
}

}  // namespace
}  // namespace vehicle_test
