#pragma once
// A real car from its template on the proving ground, in a real physics
// world, driven by a scripted driver through the real frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/scenarios/TestGround.hpp"
#include "game/vehicle/Wheel.hpp"
#include "tests/game/catalogs/CatalogTestTables.hpp"

namespace vehicle_test {

class CarTestRig : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Get().SetHeadless(true);
    game::TestGround::Build(Scene(), 3000.0f, 30);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  engine::Scene& Scene() { return engine::Runtime::Get().ActiveScene(); }

  game::CarController& Spawn(int carId = 1, const glm::vec3& position = {0, 0.2f, -1200.0f}) {
    car = game::TestGround::SpawnCar(Scene(), carId, position);
    EXPECT_NE(car, nullptr);
    car->MovementControl = &driver;
    return *car;
  }
  // Frames of one fixed step each; `each` runs after every step.
  template <class F>
  void Run(float seconds, F each) {
    const int steps = static_cast<int>(seconds / engine::Time::FixedDeltaTime + 0.5f);
    for (int i = 0; i < steps; ++i) {
      engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
      each();
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }
  // Runs until `done` or `limit` seconds; false on the limit.
  template <class F>
  bool RunUntil(F done, float limit) {
    const int steps = static_cast<int>(limit / engine::Time::FixedDeltaTime);
    for (int i = 0; i < steps; ++i) {
      engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
      if (done()) return true;
    }
    return false;
  }
  // The ids of the shipped car catalog, in catalog order.
  static std::vector<int> CatalogCarIds() {
    static const game::CatalogTable table = test_support::ShippedTable();
    game::GameCatalogs& catalogs = game::GameCatalogs::Instance();
    catalogs.Init(&table);
    std::vector<int> ids;
    for (const game::CarItem& item : catalogs.Car().Items().All()) ids.push_back(item.Id);
    return ids;
  }
  float YawDegrees() const { return engine::EulerFromQuat(car->GetTransform().Rotation()).y; }

  game::CarController* car = nullptr;
  game::ScriptedDriver driver;
};

}  // namespace vehicle_test
