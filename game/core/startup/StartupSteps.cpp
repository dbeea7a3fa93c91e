/*
 * Holds the bodies of the start-up steps. Every Act() does its work without a co_await, calls
 * EndStep() to report that it is done, and then finishes its routine. A new step has to keep that
 * order and reach EndStep() on every path, also when it has nothing to do.
 */
#include "game/core/startup/StartupSteps.hpp"

#include "engine/core/Log.hpp"
#include "game/core/ApplicationHelper.hpp"
#include "game/core/AudioListenerHelper.hpp"
#include "game/core/CursorHelper.hpp"
#include "game/net/GameSettings.hpp"

namespace game {
namespace {

// Services that later parts of the game bring; until then their steps say so.
void NotBuiltYet(const StepsLoader::Step& step, const char* service) {
  engine::log::Info("[{0}::Act] {1} is not built yet", step.Name(), service);
}

}  // namespace

engine::Routine SystemsInitStep::Act() {
  AudioListenerHelper::Instance().Enable();
  CursorHelper::Instance().Enable();
  NotBuiltYet(*this, "InputHelper");
  NotBuiltYet(*this, "UserOptions");
  EndStep();
  // Without an await in the body, this statement is what makes the function a coroutine and so
  // gives the caller a Routine.
  co_return;
}

engine::Routine DontDestroyInitStep::Act() {
  NotBuiltYet(*this, "DontDestroySceneContext");
  EndStep();
  co_return;
}

engine::Routine ConfigWebLoadStep::Act() {
  NotBuiltYet(*this, "ConfigStorage");
  EndStep();
  co_return;
}

engine::Routine GameCatalogsInitStep::Act() {
  NotBuiltYet(*this, "GameCatalogs");
  EndStep();
  co_return;
}

engine::Routine DalInitStep::Act() {
  NotBuiltYet(*this, "Dal Settings");
  EndStep();
  co_return;
}

engine::Routine AppTrackingTransparencyStep::Act() {
  // No platform served here asks for app-tracking consent.
  (void)GameSettings::Instance()->Store;
  EndStep();
  co_return;
}

engine::Routine UserAuthStep::Act() {
  // Nothing is done for this step, but it still reports its end like the others.
  EndStep();
  co_return;
}

engine::Routine UserDataStep::Act() {
  NotBuiltYet(*this, "UserData");
  EndStep();
  co_return;
}

engine::Routine SyncDataStep::Act() {
  // The store only decides about the message; the step ends the same way for any store.
  if (GameSettings::Instance()->Store == Store::GooglePlay) NotBuiltYet(*this, "SyncDataStorage");
  EndStep();
  co_return;
}

engine::Routine AdvertisingInitStep::Act() {
  NotBuiltYet(*this, "AdvertisingViewer");
  EndStep();
  co_return;
}

}  // namespace game
