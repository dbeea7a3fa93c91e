#pragma once
// The in-game window over the driving scene: the control layout of the
// platform, the dashboard, the direction arrow and, in test builds, the frame
// rate. It stays at the bottom of the window history; its back opens the pause.
#include "engine/core/Event.hpp"
#include "game/screens/hud/HudParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ButtonsView;
class DashboardView;
class PointerView;

class HudWindow : public WindowParameterized<HudParameters> {
 public:
  // The HUD of the running scene; null before its window is made and after it is gone.
  static HudWindow* Instance() { return _instance.Get(); }

  void Visit(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  using WindowParameterized::Init;
  void Init() override;
  using WindowParameterized::Show;
  void Show() override;
  void Back() override;

  // The layout in use (touch or desktop); null before Init.
  ButtonsView* Layout() const { return _layout.Get(); }
  DashboardView* Dashboard() const { return _dashboardView.Get(); }
  PointerView* Pointer() const { return _pointerView.Get(); }

 private:
  void ApplyQuality(int level);

  engine::Ref<ButtonsView> _mobileLayout, _desktopLayout;
  engine::Ref<DashboardView> _dashboardView;
  engine::Ref<PointerView> _pointerView;
  engine::Ref<engine::GameObject> _fpsCounter, _raceView;
  engine::Ref<ButtonsView> _layout;
  engine::Subscription _quality;
  static inline engine::Ref<HudWindow> _instance;
};

}  // namespace game
