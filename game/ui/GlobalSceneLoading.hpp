#pragma once
// The loading screen while a scene loads; it leaves behind a fade.
#include <functional>
#include <string>

#include "engine/core/Routine.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace game {

class GlobalSceneLoading : public SingletonBehaviour<GlobalSceneLoading> {
 public:
  bool Persistent() const override { return true; }
  void Visit(engine::Archive& a) override;

  bool IsLoading = false;
  // Shows the loading screen, loads the scene, waits `waitSeconds` of real time, then fades it away.
  // A scene that cannot load takes the screen away at once and calls `onFailed`.
  void LoadScene(const std::string& sceneName, float waitSeconds, std::function<void()> onFailed = {});
  bool IsScreenShown() const;

 protected:
  void OnSingletonAwake() override;

 private:
  engine::Routine LoadRoutine(std::string sceneName, float waitSeconds, std::function<void()> onFailed);
  engine::Ref<engine::GameObject> _container;
};

}  // namespace game
