// Every car the catalog sells has a template that spawns as a working car.
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

using CatalogCarsTest = CarTestRig;

TEST_F(CatalogCarsTest, EveryCatalogCarSpawnsFromItsTemplateAndDrives) {
  const std::vector<int> ids = CatalogCarIds();
  ASSERT_FALSE(ids.empty());
  for (const int id : ids) {
    SCOPED_TRACE(testing::Message() << "car " << id);
    driver.Release();
    game::CarController* spawned = game::TestGround::SpawnCar(Scene(), id, {0, 0.2f, -1200.0f});
    ASSERT_NE(spawned, nullptr);
    game::CarController& car = *spawned;
    car.MovementControl = &driver;
    EXPECT_FALSE(car.DriveWheels().empty());
    EXPECT_GT(car.ForwardGears(), 0);
    Run(1.0f);
    for (const auto& wheel : car.Wheels) EXPECT_TRUE(wheel->IsGrounded());
    driver.acceleration = 1;
    EXPECT_TRUE(RunUntil([&] { return car.SpeedInKph() > 50; }, 6.0f));
    EXPECT_LT(std::abs(car.GetTransform().Position().x), 1.0f);  // and straight ahead
    Destroy(car.GetGameObject());
    Run(0.02f);
  }
}

}  // namespace
}  // namespace vehicle_test
