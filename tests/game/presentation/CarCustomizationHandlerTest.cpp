// A stored customization put on a real car: paint per part with every alpha
// kept, mounts moved by the clearance (the car rides at a new height), camber.
#include "engine/render/MeshRenderer.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/CarCustomizationHandler.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

using CarCustomizationHandlerTest = CarTestRig;

TEST_F(CarCustomizationHandlerTest, PaintsEachPartAndRaisesTheCarOnItsMounts) {
  game::CarController& c = Spawn(1);
  Run(2.0f);
  const float restingHeight = c.GetTransform().Position().y;
  auto* handler = c.GetComponent<game::CarCustomizationHandler>();
  ASSERT_NE(handler, nullptr);
  auto* body = c.GetTransform().Find("Body")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  auto* glass = c.GetTransform().Find("Glass")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(body && glass);
  const float glassAlpha = glass->Materials()[game::CarBodyModel::Glass]->Albedo.a;

  game::CustomizationData look;
  look.BodyColor = {0.1f, 0.8f, 0.2f, 0.3f};  // an alpha that must not reach the paint
  look.WindowsColor = {0.9f, 0.1f, 0.1f, 1};
  look.WheelsColor = {0.2f, 0.2f, 0.9f, 1};
  look.Clearance = -0.1f;  // the mounts 10 cm lower on the body: the car stands 10 cm taller
  look.Camber = -4;
  handler->ApplySettings(look, nullptr);
  const engine::Color paint = body->Materials()[game::CarBodyModel::Paint]->Tint;
  EXPECT_NEAR(paint.g, 0.8f, 1e-5f);
  EXPECT_EQ(paint.a, 1.0f);
  const engine::Color windows = glass->Materials()[game::CarBodyModel::Glass]->Albedo;
  EXPECT_NEAR(windows.r, 0.9f, 1e-5f);
  EXPECT_EQ(windows.a, glassAlpha);
  // Another car of the same body keeps its own glass.
  game::CarController* other = game::TestGround::SpawnCar(Scene(), 1, {20, 0.2f, -1200});
  ASSERT_NE(other, nullptr);
  auto* otherGlass = other->GetTransform().Find("Glass")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_NE(otherGlass->Materials()[game::CarBodyModel::Glass]->Albedo.r, 0.9f);

  Run(2.0f);
  EXPECT_NEAR(c.GetTransform().Position().y - restingHeight, 0.1f, 0.02f);
}

}  // namespace
}  // namespace vehicle_test
