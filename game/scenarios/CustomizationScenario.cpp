// `--scenario customization`: the lobby's paint button, a new body colour from
// the colour picker, another wheel model and a lower ride height, all seen on
// the turntable, then Apply at the car's customization price. The summary gives
// the price paid and the stored look; `--stage-shots` keeps a picture of each stage.
#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/catalogs/CarItem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {
namespace {

using Flow = ScenarioDriver;

std::string Look(std::int32_t carId) {
  const CustomizationData& look = UserData::Instance().CarCustomization().Get(carId);
  return fmt::format(R"("body":[{:.2f},{:.2f},{:.2f}],"wheel":{},"clearance":{:.3f},"soft":{})", look.BodyColor.r,
                     look.BodyColor.g, look.BodyColor.b, look.WheelId, look.Clearance,
                     UserData::Instance().SoftAmount().Value());
}

int RunCustomization(ScenarioContext& context) {
  Flow flow(context, "customization");
  context.StartGame();
  const std::string lobby = SceneReferences::Instance()->Lobby.SceneName();
  if (!flow.WaitForScene(lobby) || !flow.WaitForWindow(WindowType::Lobby, 10)) return flow.Stop("The lobby never came");
  const std::int32_t carId = UserData::Instance().CurrentCarId().Value();
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  if (!car || !car->Customization) return flow.Stop("The current car has no customization record");
  const CustomizationData before = UserData::Instance().CarCustomization().Get(carId);
  const std::int32_t soft = UserData::Instance().SoftAmount().Value();
  flow.Stage("lobby", Look(carId));

  if (!flow.Click(Flow::Find("PaintButton")) || !flow.WaitForWindow(WindowType::Customization))
    return flow.Stop("The customization window did not open");
  // The picker is 620 x 300 with the hue strip on its right: a green hue, then a bright, full colour.
  engine::GameObject* picker = Flow::Find("Picker");
  if (!flow.Click(picker, {273, 30}) || !flow.Click(picker, {150, -120})) return flow.Stop("No colour picker");
  if (UserData::Instance().CarCustomization().Get(carId) != before) return flow.Stop("A live change was stored unpaid");
  flow.Wait(0.3);
  flow.Stage("painted");

  if (!flow.Click(Flow::Find("WheelsTab"))) return flow.Stop("No wheels tab");
  const auto items = Flow::Find("Grid");
  if (!items || items->GetTransform().Children().size() < 4) return flow.Stop("No wheel models to choose");
  if (!flow.Click(items->GetTransform().Children()[3]->GetGameObject())) return flow.Stop("No wheel model button");
  flow.Wait(0.3);
  flow.Stage("wheels");
  if (!flow.Click(Flow::Find("SuspensionTab"))) return flow.Stop("No suspension tab");
  engine::GameObject* height = Flow::Find("Clearance");
  engine::Transform* track = height ? height->GetTransform().Find("Track") : nullptr;
  if (!track || !flow.Click(track->GetGameObject(), {250, 0})) return flow.Stop("No ride height slider");
  flow.Wait(0.3);
  flow.Stage("suspension");

  if (!flow.Click(Flow::Find("Apply"))) return flow.Stop("No apply button");
  const CustomizationData after = UserData::Instance().CarCustomization().Get(carId);
  if (after == before) return flow.Stop("Apply stored nothing");
  if (UserData::Instance().SoftAmount().Value() != soft - car->Customization->PriceValue)
    return flow.Stop("Apply did not charge the car's customization price once");
  flow.Stage("applied", Look(carId));
  if (!flow.Click(Flow::Find("BackButton")) || !flow.WaitForWindow(WindowType::Lobby))
    return flow.Stop("The customization window did not go back to the lobby");
  context.Print(fmt::format(R"({{"summary":"customization","car":{},"price":{},{},"t":{:.2f}}})", carId,
                            car->Customization->PriceValue, Look(carId), context.Elapsed()));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("customization", RunCustomization);

}  // namespace game
