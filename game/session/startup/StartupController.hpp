#pragma once
#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/session/startup/StartupView.hpp"
#include "game/session/startup/StepsLoader.hpp"
#include "game/data/IPersistentDataHandler.hpp"

namespace game {

// Runs the start-up steps, shows their progress, then loads the lobby.
class StartupController : public engine::Component {
 public:
  engine::Ref<StartupView> _view;
  engine::Ref<StartupBar> _bar;

  void Visit(engine::Archive& a) override;
  void Awake() override;
  void Start() override;

  void CancelInit();
  void OnStepStarted(StepsLoader::Step& step);
  void OnStepFailed(StepsLoader::Step& step, const std::string& message);

  StepsLoader* Loader() const { return _loader.get(); }

 private:
  engine::Routine Run();
  void AddSteps();
  std::unique_ptr<StepsLoader> _loader;
  // All player data of this run goes through it; the profile services keep it after the scene is gone.
  std::shared_ptr<IPersistentDataHandler> _handler;
};

}  // namespace game
