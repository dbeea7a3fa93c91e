/*
 * Puts a race's rival cars on the grid and looks after them until the race ends. Create builds a
 * car for each enemy of the checkpoint's item, gives it an AI, a name and an id, and enters it
 * both in Cars and in the caller's member map. OnRaceStart then unblocks their controls, StopOne
 * takes a single bot out, and OnRaceFinish destroys them. Ids start at 1 and run on between calls
 * to Create until the finish or the game's exit resets them.
 */
#include "game/race/BotCarsController.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/RaceAIControl.hpp"
#include "game/catalogs/BotRaceEnemyItem.hpp"
#include "game/catalogs/BotRacePointItem.hpp"
#include "game/foundation/Layers.hpp"
#include "game/foundation/ObjectLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/BotRaceMember.hpp"
#include "game/vehicle/CarBodyLook.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

constexpr std::uint32_t kBotStreamSalt = 0xB0770000u;
// Two staggered columns in the start point's own frame, each bot 6 further back than the one
// before. Bot id uses entry id - 1, so id 2 stands at {-3, 0, -6}.
constexpr glm::vec3 kOffsets[BotCarsController::CARS_NUMBER] = {{3, 0, 0}, {-3, 0, -6}, {3, 0, -12}, {-3, 0, -18}};

struct Holder {
  std::unique_ptr<BotCarsController> controller;
};

// Bots ride on a layer of their own, so traffic and the player's checkpoints can tell them apart.
void SetLayer(engine::GameObject& object, int layer) {
  object.SetLayerRecursively(layer);
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true)) collider->Refresh();
}

}  // namespace

BotCarsController& BotCarsController::Instance() {
  Holder& holder = LastingState<Holder>();
  if (!holder.controller) holder.controller = std::make_unique<BotCarsController>();
  return *holder.controller;
}

std::shared_ptr<const RaceAIConfigAsset> BotCarsController::Config() {
  if (!_config) _config = RaceAIConfigAsset::Load("AI/RaceBot");
  return _config;
}

void BotCarsController::Create(BotRaceCheckPoint& checkPoint, std::map<int, RaceMember*>& members) {
  if (!checkPoint.Item) return;
  engine::Scene& scene = *checkPoint.GetGameObject()->GetScene();
  engine::Transform& start = checkPoint.StartPoint();
  // Each race draws its rivals afresh from the run's seed: what raced before does not change them
  // (a race replayed on its own meets the same bots).
  _random = GameRandom::Stream(kBotStreamSalt ^ static_cast<std::uint32_t>(checkPoint.Id()));
  for (const BotRaceEnemyItem* enemy : checkPoint.Item->Enemies()) {
    // _memberId is the next id to hand out; past CARS_NUMBER there is no grid place left in
    // kOffsets.
    if (_memberId > CARS_NUMBER) {
      engine::log::Error("[BotCarsController::Create] Race {0} has more than {1} enemies", checkPoint.Id(), CARS_NUMBER);
      break;
    }
    auto carTemplate = TemplateLoader::LoadCar(enemy->CarId);
    engine::GameObject* object = carTemplate ? carTemplate->Instantiate(scene) : nullptr;
    CarController* car = object ? object->GetComponent<CarController>() : nullptr;
    if (!car) {
      engine::log::Error("[BotCarsController::Create] No car template for car {0}", enemy->CarId);
      if (object) engine::Destroy(object);
      continue;
    }
    // Taken only once the car exists, so a failed template leaves no gap in ids or grid places.
    const int id = _memberId++;
    object->SetName("Bot_" + std::to_string(id));
    SetLayer(*object, Layers::BotCar);
    if (CarBodyLook* look = object->GetComponent<CarBodyLook>()) look->BodyColor = enemy->BodyColor;
    object->GetTransform().SetPositionAndRotation(start.Position() + start.Rotation() * kOffsets[id - 1] +
                                                      glm::vec3(0, 0.3f, 0),
                                                  start.Rotation());
    car->Init();
    auto* ai = object->AddComponent<RaceAIControl>();
    ai->AIConfigAsset = Config();
    // The seed and then the name come from the same stream, so changing the order or number of
    // draws changes the bots of a given race.
    ai->SeedRandom(static_cast<unsigned>(_random()));
    ai->Initialize(checkPoint.Path());
    // Drawn before this bot enters Cars, so it is compared with the earlier ones alone.
    std::string name = DrawName();
    auto* member = object->AddComponent<BotRaceMember>();
    member->Initialize(car, ai, std::move(name), enemy, id);
    car->InitializeBot();
    Cars[id] = member;
    members[id] = member;
    // Raised only when the grid is full; a race with fewer bots does not raise it.
    if (static_cast<int>(Cars.size()) == CARS_NUMBER) onCarsCreate.Raise();
  }
}

// Draws again until a free name turns up, so the list must hold at least as many different names
// as there are bots.
std::string BotCarsController::DrawName() {
  const auto& names = Nickname::Names();
  // No two bots of a race share a name.
  for (;;) {
    const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(_random)];
    bool taken = false;
    for (auto& [id, bot] : Cars) taken = taken || (bot && bot->NickName == name);
    if (!taken) return name;
  }
}

void BotCarsController::OnRaceStart() {
  for (auto& [id, bot] : Cars)
    if (bot && bot->AIControl) bot->AIControl->SetBlockedControl(false);
}

// An unknown id is ignored. The bot is switched off but stays in Cars, so OnRaceFinish still
// destroys it.
void BotCarsController::StopOne(int id) {
  auto it = Cars.find(id);
  if (it == Cars.end() || !it->second) return;
  if (it->second->AIControl) it->second->AIControl->SetBlockedControl(true);
  it->second->GetGameObject()->SetActive(false);
}

void BotCarsController::OnRaceFinish() {
  for (auto& [id, bot] : Cars)
    if (bot) engine::Destroy(bot->GetGameObject());
  _memberId = 1;
  Cars.clear();
}

// Only forgets the bots and restarts the ids; unlike OnRaceFinish it does not destroy their
// objects.
void BotCarsController::OnGameExit() {
  _memberId = 1;
  Cars.clear();
}

}  // namespace game
