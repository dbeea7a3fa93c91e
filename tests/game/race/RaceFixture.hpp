/*
 * Builds a headless race world for each test and gives the test the means to fill it and run it.
 * SetUp loads the catalogs and the profile, then calls StartScene, which a test may call again for
 * a new scene on the same profile. Checkpoints go in through Add before the first frame, because
 * the manager sets them up in its Start; Run and DriveThrough then advance the engine in fixed
 * steps. The scene and the car are given pointers to the fixture's own ui and driver, so TearDown
 * resets the engine while both still exist.
 */
#pragma once
// A real car on the proving ground with the shipped catalogs, a profile in a
// store in memory, a checkpoint manager and the recording race screen.
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/foundation/Layers.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/PlayerDriving.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/Trigger.hpp"
#include "game/scenarios/TestGround.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/data/UserOptions.hpp"
#include "tests/game/data/ProfileFixture.hpp"
#include "tests/game/race/RaceTestUi.hpp"

namespace race_test {

class RaceFixture : public test_profile::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    LoadCatalogs();
    InitProfile();
    game::UserOptions::Instance().Init(_handler);
    StartScene();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    ProfileFixture::TearDown();
  }
  engine::Scene& Scene() { return engine::Runtime::Get().ActiveScene(); }

  // A fresh scene on the same profile: the ground, the manager and the car.
  void StartScene() {
    // Replaces managerObject, manager and car, so pointers and references from the earlier scene,
    // those returned by Add included, must not be used afterwards. What ui has recorded stays.
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    game::TestGround::Build(Scene(), 2000.0f, 20);
    game::RaceScene::Of(Scene()).SetUi(&ui, game::RaceScene::Instance());
    managerObject = Scene().CreateObject("CheckPoints");
    manager = managerObject->AddComponent<game::CheckPointManager>();
    car = game::TestGround::SpawnCar(Scene(), 1, {0, 0.2f, -300});
    // The triggers made by Add listen to the PlayerCar layer alone, so the car's children need it
    // too; the colliders are refreshed after the change.
    car->GetGameObject()->SetLayerRecursively(game::Layers::PlayerCar);
    for (auto* collider : car->GetComponentsInChildren<engine::Collider>(true)) collider->Refresh();
    car->InitializeMe();
    game::PlayerDriving::Attach(*car);
    car->MovementControl = &driver;
  }

  template <class T>
  T& Add(int id, float z) {
    engine::GameObject* object = Scene().CreateObject("Point" + std::to_string(id), &managerObject->GetTransform());
    object->GetTransform().SetPosition({0, 0, z});
    object->SetLayer(game::Layers::Triggers);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({8, 4, 3});
    box->SetTrigger(true);
    auto* trigger = object->AddComponent<game::Trigger>();
    trigger->_layers = engine::LayerMask::Bit(game::Layers::PlayerCar);
    auto* point = object->AddComponent<T>();
    point->SetupId(id);
    point->_trigger = trigger;
    return *point;
  }

  // Sends the car north at `kph` through whatever lies ahead, for `seconds`.
  void DriveThrough(float kph, float seconds = 6) {
    // Lets the manager's Start run before the car is set moving.
    engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
    // At 40 km/h this is 11.1 m/s, about 67 m in 6 s leaving throttle and drag aside: from z =
    // -300 the car passes a point at -260 but gets nowhere near one at 500.
    car->RB()->SetVelocity({0, 0, kph / 3.6f});
    driver.acceleration = 0.3f;
    const int steps = int(seconds / engine::Time::FixedDeltaTime);
    for (int i = 0; i < steps; ++i) engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
  }
  // One frame: the manager's Start sets the checkpoints up.
  void Run() { engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime); }
  // The balance includes whatever the profile started with, so tests compare two readings.
  int Soft() { return game::UserData::Instance().SoftAmount().Value(); }

  RaceTestUi ui;
  engine::GameObject* managerObject = nullptr;
  game::CheckPointManager* manager = nullptr;
  game::CarController* car = nullptr;
  game::ScriptedDriver driver;
};

}  // namespace race_test
