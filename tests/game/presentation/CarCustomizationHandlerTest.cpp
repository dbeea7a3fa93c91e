// A stored customization put on a real car: paint per part with every alpha
// kept, mounts moved by the clearance (the car rides at a new height), camber.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/WheelCollider.hpp"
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

// A positive tilt moves every wheel out by radius × tan(tilt), on the body and in
// the physics alike; none or a negative one leaves the wheels where the template put them.
TEST_F(CarCustomizationHandlerTest, PositiveCamberMovesEachWheelOutByRadiusTimesTan) {
  game::CarController& c = Spawn(1);
  Run(1.0f);
  auto* handler = c.GetComponent<game::CarCustomizationHandler>();
  ASSERT_NE(handler, nullptr);
  const auto wheels = c.GetComponentsInChildren<game::Wheel>(true);
  ASSERT_EQ(wheels.size(), 4u);
  // Where the wheel and the collider's wheel centre are, across the car.
  const auto across = [&](const game::Wheel& wheel) {
    glm::vec3 centre;
    glm::quat rotation;
    wheel.GetComponent<engine::WheelCollider>()->GetWorldPose(centre, rotation);
    const engine::Transform& body = c.GetTransform();
    return glm::vec2(body.InverseTransformPoint(wheel.GetTransform().Position()).x, body.InverseTransformPoint(centre).x);
  };
  std::vector<glm::vec2> start;
  for (const game::Wheel* wheel : wheels) start.push_back(across(*wheel));

  struct Case {
    float degrees;
    bool moves;
  };
  for (const Case tilt : {Case{2, true}, Case{6, true}, Case{0, false}, Case{-8, false}}) {
    SCOPED_TRACE(tilt.degrees);
    handler->SetWheelsAngle(tilt.degrees);
    Run(0.5f);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      const float side = start[i].x < 0 ? -1.0f : 1.0f;
      const float r = wheels[i]->Radius();
      ASSERT_GT(r, 0.2f);
      const float out = tilt.moves ? side * r * std::tan(glm::radians(tilt.degrees)) : 0.0f;
      const glm::vec2 now = across(*wheels[i]);
      EXPECT_NEAR(now.x - start[i].x, out, 1e-4f) << "wheel " << i;
      EXPECT_NEAR(now.y - start[i].y, out, 2e-3f) << "wheel " << i << " in the physics";
    }
  }
}

}  // namespace
}  // namespace vehicle_test
