/*
 * Sets up a drive around the player's car and takes the connections down again when the scene
 * ends. Start creates and places the car, then opens the HUD, joins the races, begins a recording
 * or replay, and binds camera, input and city services to the car. CarController is the state the
 * other methods share, and it stays null if the car cannot be created. Later events arrive through
 * subscriptions held as members, which OnDestroy releases.
 */
#include "game/session/GameController.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "game/camera/CameraController.hpp"
#include "game/race/DrivePlayback.hpp"
#include "game/race/DriveRecorder.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/session/ApplicationController.hpp"
#include "game/foundation/ObjectLoader.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/screens/dialogs/PauseParameters.hpp"
#include "game/screens/hud/ButtonsView.hpp"
#include "game/screens/hud/HudWindow.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/data/UserData.hpp"
#include "game/presentation/CarCustomizationHandler.hpp"
#include "engine/physics/Collider.hpp"
#include "game/foundation/Layers.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/PlayerDriving.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/SessionStatistics.hpp"
#include "game/session/RateUsObserver.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/screens/dialogs/PauseWindow.hpp"
#include "game/screens/hud/HudRaceUi.hpp"
#include "game/screens/hud/PointerView.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "game/vehicle/VelocityTimer.hpp"
#include "game/vehicle/input/IDriveControls.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/VehicleInput.hpp"

namespace game {

STREETLINE_COMPONENT(GameController);

void GameController::Visit(engine::Archive& a) {
  a.Field("_spawnPointName", _spawnPointName);
  a.Field("_cameraController", _cameraController);
  a.Field("_input", _input);
}

// The installed hook wins, then a positive catalog default, then car 1. A catalog default of 0
// therefore also gives car 1.
int GameController::ResolveCurrentCarId() {
  if (CurrentCarId) return CurrentCarId();
  const auto* settings = GameCatalogs::Instance().Settings().Items();
  return settings && settings->DefaultCarId > 0 ? settings->DefaultCarId : 1;
}

// Takes the first object with the configured name and passes over any already being destroyed.
// Null is a normal result: Start then leaves the car where it was instantiated.
engine::GameObject* GameController::FindSpawnPoint() const {
  for (const auto& object : GetGameObject()->GetScene()->Objects())
    if (object->Name() == _spawnPointName && !object->IsDestroying()) return object.get();
  return nullptr;
}

// The order of the steps matters, as later ones look up what earlier ones created. Both early
// returns come before any subscription is made, so a failed start leaves no HUD, input or city
// services behind.
void GameController::Start() {
  const int carId = ResolveCurrentCarId();
  auto carTemplate = TemplateLoader::LoadCar(carId);
  if (!carTemplate) {
    engine::log::Error("[GameController::Start] No template for car {0}", carId);
    return;
  }
  engine::GameObject* carObject = carTemplate->Instantiate(*GetGameObject()->GetScene());
  CarController = carObject ? carObject->GetComponent<game::CarController>() : nullptr;
  if (!CarController) {
    engine::log::Error("[GameController::Start] Car {0} has no CarController", carId);
    return;
  }
  if (engine::GameObject* spawn = FindSpawnPoint()) {
    carObject->GetTransform().SetPositionAndRotation(spawn->GetTransform().Position() + glm::vec3(0, 0.3f, 0),
                                                     spawn->GetTransform().Rotation());
  } else {
    engine::log::Warning("[GameController::Start] No spawn point '{0}': the car starts at the origin", _spawnPointName);
  }
  // Upgrades come from an optional hook; without it the car gets default-constructed ones.
  // RecordOrReplay asks the same source, so that a recording carries the upgrades the car was
  // given.
  if (game::CarController::UpgradesSource) CarController->Init(game::CarController::UpgradesSource());
  else CarController->Init(CarUpgrades{});
  if (auto* look = carObject->GetComponent<CarCustomizationHandler>()) {
    UserData& user = UserData::Instance();
    const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
    // Before the profile is initialized the car's default customization stands in for the saved
    // one. The catalog's own customization is passed as null when the car has no entry.
    look->ApplySettings(user.IsInitialized() ? user.CarCustomization().Get(carId) : UserData::GetDefaultCustomization(carId),
                        car ? car->Customization : nullptr);
  }
  // Needs CarController, which is handed to the window, and must come before the input block
  // below, which takes its controls from the HUD instance.
  ShowHud();
  // The drive has its music whatever controls or HUD it has; the HUD's sound switch only turns it off and on.
  if (AudioController* audio = AudioController::Instance()) audio->PlayGameplayMusic();
  CarController->InitializeMe();
  JoinRaces();
  if (const auto& parameters = GameplayStarter::Instance().Parameters; parameters && parameters->VelocityTimerEnabled())
    carObject->AddComponent<VelocityTimer>();
  // Must run before the input is set up. The test below asks whether a replay is playing, and
  // WireGameButtons looks for the recorder added here.
  RecordOrReplay(carId);
  if (_cameraController) {
    // The hook is static and can outlive this object, so it captures the car id by value. A car
    // without a parameters entry gets 0. It is set before Initialize so that the camera can
    // already use it there.
    CameraController::CameraZOfCurrentCar = [carId] {
      for (const auto& parameters : GameCatalogs::Instance().CarParameters().Items().All())
        if (parameters.CarId == carId) return parameters.CameraZ;
      return 0.0f;
    };
    _cameraController->Initialize(*CarController);
    CameraController::NextCameraPressed = [] { return InputHelper::Instance().GetButtonDown("NextCamera"); };
  }
  // A replay drives the car itself; the keys and buttons stay off it.
  if (_input && !DrivePlayback::Current()) {
    // Drive through the HUD's buttons when there is a HUD; otherwise the keys and gamepad directly.
    if (HudWindow* hud = HudWindow::Instance()) _input->UseControls(hud->Layout());
    // Subscribed before Initialize, so that a set of controls chosen during that call still gets
    // its buttons wired.
    _controlsChosen = _input->ControlsChosen.Subscribe([this](IDriveControls& controls) { WireGameButtons(controls); });
    _input->Initialize(*CarController);
  }
  StartCityServices();
  // The handlers hold a plain pointer to the car, which is why OnDestroy resets both time
  // subscriptions.
  game::CarController* car = CarController;
  _timeStopped = TimeHelper::TimeStopped().Subscribe([car] { car->EnableSounds(false); });
  _timeStarted = TimeHelper::TimeStarted().Subscribe([car] { car->EnableSounds(true); });
  if (ApplicationController* application = ApplicationController::Instance()) {
    // Whoever leaves the game (minimised, another window in front) comes back to a stopped car.
    _applicationPaused = application->Paused.Subscribe([this] { ShowPause(); });
    // Leaving the game can raise both events. ShowPause does nothing when the pause window is
    // already the current one, so the second is harmless.
    _applicationUnfocused = application->UnFocused.Subscribe([this] { ShowPause(); });
  }
  // A pad pulled out mid-drive stops the game, as a console does, until the player picks up again.
  if (engine::Input* input = engine::Input::Current())
    _padUnplugged = input->Pads().Disconnected.Subscribe([this](std::int32_t) { ShowPause(); });
  engine::log::Info("[GameController::Start] Car {0} ready at '{1}'", carId, _spawnPointName);
}

// Adds either a playback or a recorder to the car, never both.
void GameController::RecordOrReplay(int carId) {
  engine::GameObject& car = *CarController->GetGameObject();
  if (std::shared_ptr<const DriveReplay> replay = DrivePlayback::Pending) {
    // The pending replay is used up here; left in place, it would also take over the next drive
    // that starts.
    DrivePlayback::Pending = nullptr;
    car.AddComponent<DrivePlayback>()->Begin(*CarController, std::move(replay));
    return;
  }
  const CarUpgrades upgrades =
      game::CarController::UpgradesSource ? game::CarController::UpgradesSource() : CarUpgrades{};
  car.AddComponent<DriveRecorder>()->Begin(*CarController, carId, upgrades);
}

// Needs a created car. Besides registering it with the race scene, this fills the static hooks
// through which the pause window and the pointer ask about the race, so those windows need no
// reference to this controller.
void GameController::JoinRaces() {
  // The player's car rides on its own layer: checkpoints and race gates count it by that.
  CarController->GetGameObject()->SetLayerRecursively(Layers::PlayerCar);
  // The colliders are refreshed after the layer change, so that checkpoints and gates see the car
  // on the player's layer.
  for (engine::Collider* collider : CarController->GetComponentsInChildren<engine::Collider>(true)) collider->Refresh();
  engine::Scene& scene = *GetGameObject()->GetScene();
  RaceScene::Of(scene).PlayerCar = CarController;
  CarController->GetGameObject()->AddComponent<RaceMember>()->Initialize(CarController, RaceMember::MY_ID);
  PlayerDriving::Attach(*CarController);
  auto managers = scene.FindObjectsOfType<CheckPointManager>();
  // Only the first checkpoint manager found is observed; a scene without one is accepted.
  // OnDestroy removes the listener.
  if (!managers.empty()) RateUsObserver::AddListener(*managers.front());
  // Captures nothing and finds the statistics through the car it is given. No car, or a car
  // without PlayerDriving, yields an empty result instead of zeros.
  PauseWindow::StatisticsSource = [](game::CarController* car) -> std::optional<DriveStatisticsValues> {
    PlayerDriving* driving = car ? PlayerDriving::Of(*car) : nullptr;
    if (!driving) return std::nullopt;
    const SessionStatistics& s = driving->Statistics();
    return DriveStatisticsValues{s.DriveProgressM(), s.DriftProgressM(), s.JumpProgressM()};
  };
  // The pair is completed points first, then the total. It is empty when there is no race scene or
  // it has no checkpoints.
  PauseWindow::CareerSource = []() -> std::optional<std::pair<int, int>> {
    RaceScene* race = RaceScene::Instance();
    if (!race || !race->CheckPoints) return std::nullopt;
    return std::pair{race->CheckPoints->CompletedPoints(), race->CheckPoints->TotalPoints()};
  };
  PauseWindow::IsRaceActive = [] { return RaceController::IsRaceActive(); };
  PauseWindow::LeaveRace = [] { RaceController::Leave(); };
  PauseWindow::RestartRace = [] { RaceController::Restart(); };
  PointerView::IsRaceActive = [] { return RaceController::IsRaceActive(); };
  _gameExit = GameplayStarter::Instance().onGameExit.Subscribe([] { RaceController::GameExited(); });
}

// The camera stays null when there is no rig or main camera, and the HUD is opened all the same.
void GameController::ShowHud() {
  auto* windows = WindowsController::Instance();
  if (!windows) return;
  engine::Transform* camera = nullptr;
  if (CameraController* rig = _cameraController.Get())
    if (engine::GameObject* main = rig->MainCamera.Get()) camera = &main->GetTransform();
  windows->Show(WindowType::Hud, HudParameters(CarController, camera));
  // The window may already carry its race part from an earlier opening, so HudRaceUi is added only
  // when absent.
  if (HudWindow* hud = HudWindow::Instance())
    if (!hud->GetComponent<HudRaceUi>()) hud->GetGameObject()->AddComponent<HudRaceUi>()->Build(camera);
}

void GameController::ShowPause() {
  auto* windows = WindowsController::Instance();
  // A replay runs on its recorded clock: a pause window over it would pause nothing.
  if (!windows || !CarController || DrivePlayback::Current()) return;
  // Pause requests come from several sources, such as lost focus and an unplugged pad; this check
  // stops them from opening a second pause over the first.
  if (WindowSimple* current = windows->CurrentWindow(); current && current->Data.Type == WindowType::Pause) return;
  windows->Show(WindowType::Pause, PauseParameters(CarController));
}

// Called through ControlsChosen with the controls that were picked. The recorder is told first;
// during a replay the car has none and the step is skipped.
void GameController::WireGameButtons(IDriveControls& controls) {
  if (DriveRecorder* recorder = CarController ? DriveRecorder::Of(*CarController) : nullptr) recorder->Watch(controls);
  // The back key (Escape) pauses through the window manager and does not press this
  // button, so a click on it (touch or mouse) pauses on every platform.
  _gameButtons.push_back(controls.PauseClicked.Subscribe([] {
    if (auto* windows = WindowsController::Instance()) windows->Back(WindowType::Hud);
  }));
  _gameButtons.push_back(controls.MapClicked.Subscribe([] {
    if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Map);
  }));
  _gameButtons.push_back(controls.SoundSwitched.Subscribe([](bool on) {
    if (AudioController* audio = AudioController::Instance()) {
      // Switching on starts the music only if none is playing, so a repeated "on" does not restart
      // the track.
      if (!on) audio->StopMusic();
      else if (!audio->IsMusicPlaying()) audio->PlayGameplayMusic();
    }
  }));
  // The camera rig is looked up at each click, so a rig that is gone simply makes the button do
  // nothing.
  _gameButtons.push_back(controls.CameraClicked.Subscribe([this] {
    if (CameraController* rig = _cameraController.Get()) rig->SetNextCamera();
  }));
  _gameButtons.push_back(controls.RepairClicked.Subscribe([this] {
    if (auto* damage = CarController ? CarController->GetComponent<VehicleDamageController>() : nullptr)
      damage->TryRepair();
  }));
}

// Many of these handlers capture this object or its car, so they must not fire after it is gone.
// _trafficCars and _raceTraffic are filled by StartCityServices but released here. Resetting is
// also fine after a failed Start, when the subscriptions are still empty.
void GameController::OnDestroy() {
  _trafficCars.Reset();
  _raceTraffic.clear();
  RateUsObserver::RemoveListener();
  _gameExit.Reset();
  _controlsChosen.Reset();
  _gameButtons.clear();
  _timeStopped.Reset();
  _timeStarted.Reset();
  _applicationPaused.Reset();
  _applicationUnfocused.Reset();
  _padUnplugged.Reset();
}

}  // namespace game
