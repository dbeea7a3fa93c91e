/*
 * Drives the start-up from the first scene to the lobby. Awake prepares the settings, the data
 * handler and the view; Start then launches Run, which fills a step loader, waits for it and
 * changes the scene. The loader reports back through two events, one feeding the progress bar and
 * the other quitting the application.
 */
#include "game/session/startup/StartupController.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/session/startup/StartupSteps.hpp"
#include "game/data/ObscuredPrefsDataHandler.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(StartupController);

void StartupController::Visit(engine::Archive& a) {
  a.Field("_view", _view);
  a.Field("_bar", _bar);
}

void StartupController::Awake() {
  GameSettings::Instance();
  // Must exist before Start, because AddSteps hands this same object to the steps that load the
  // options and the profile.
  _handler = std::make_shared<ObscuredPrefsDataHandler>();
  if (_view) _view->Init();
}

void StartupController::Start() { StartRoutine(Run()); }

void StartupController::AddSteps() {
  // The sync step passes the callback on to a load that nobody waits for, so it is tested for a
  // living controller before use.
  engine::Ref<StartupController> self = this;
  // The numbers are shown as progress too, and the gaps leave room for a new step between two
  // others.
  _loader->AddStep(std::make_unique<SystemsInitStep>(10, _handler));
  _loader->AddStep(std::make_unique<DontDestroyInitStep>(20));
  _loader->AddStep(std::make_unique<ConfigWebLoadStep>(30));
  _loader->AddStep(std::make_unique<GameCatalogsInitStep>(40));
  _loader->AddStep(std::make_unique<DalInitStep>(50));
  _loader->AddStep(std::make_unique<AppTrackingTransparencyStep>(60));
  _loader->AddStep(std::make_unique<UserAuthStep>(70));
  _loader->AddStep(std::make_unique<UserDataStep>(80, _handler));
  _loader->AddStep(std::make_unique<SyncDataStep>(90, [self] {
    if (self) self->CancelInit();
  }));
  _loader->AddStep(std::make_unique<AdvertisingInitStep>(110));
}

engine::Routine StartupController::Run() {
  _loader = std::make_unique<StepsLoader>();
  // Both listeners are added before the loader starts, so that the first step is reported as well.
  // They may hold this because the controller owns the loader.
  _loader->StepStarted.Add([this](StepsLoader::Step& step) { OnStepStarted(step); });
  _loader->StepFailed.Add([this](StepsLoader::Step& step, const std::string& message) { OnStepFailed(step, message); });
  AddSteps();
  co_await _loader->Start();
  if (!_loader->Empty()) co_return;  // a step failed: the application is quitting
  SceneLoader::LoadScene(SceneReferences::Instance()->Lobby.SceneName());
}

// Stops Run while it waits for the loader, and with it the change to the lobby. Once Run has
// finished there is nothing left to stop.
void StartupController::CancelInit() { StopAllRoutines(); }

void StartupController::OnStepStarted(StepsLoader::Step& step) {
  engine::log::Info("[StartupController::OnStepStarted] Step {0} ({1}) started", step.Name(), step.Number);
  if (_bar) _bar->UpdateProgress(step.Number, _loader->MaxStepNumber());
}

void StartupController::OnStepFailed(StepsLoader::Step& step, const std::string& message) {
  engine::log::Error("[StartupController::OnStepFailed] Step {0} ({1}) failed: {2}", step.Name(), step.Number, message);
  ApplicationHelper::Quit();
}

}  // namespace game
