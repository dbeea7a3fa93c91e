/*
 * Picks the control layout for the platform and binds it, the dashboard and the direction arrow to
 * the car and camera in Parameters. Init chooses the layout and follows the graphics quality
 * option; Show then passes the car on, so it needs Init first to have a layout to fill. A static
 * reference, set in Awake, lets other code find the HUD. Back opens the pause window for the same
 * car.
 */
#include "game/screens/hud/HudWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/screens/dialogs/PauseParameters.hpp"
#include "game/screens/hud/ButtonsView.hpp"
#include "game/screens/hud/DashboardView.hpp"
#include "game/screens/hud/PointerView.hpp"
#include "game/ui/ButtonController.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(HudWindow);

void HudWindow::Visit(engine::Archive& a) {
  a.Field("_raceView", _raceView);
  a.Field("_mobileLayout", _mobileLayout);
  a.Field("_desktopLayout", _desktopLayout);
  a.Field("_dashboardView", _dashboardView);
  a.Field("_pointerView", _pointerView);
  a.Field("_fpsCounter", _fpsCounter);
}

void HudWindow::Awake() { _instance = this; }

void HudWindow::OnDestroy() {
  // Ends the quality handler, which captures this.
  _quality.Reset();
  // Cleared only if it still points here: a newer HUD may have taken the place in its Awake before
  // this one is destroyed.
  if (_instance.Get() == this) _instance = nullptr;
}

void HudWindow::Init() {
  WindowParameterized::Init();
  if (engine::GameObject* fps = _fpsCounter.Get()) fps->SetActive(GameSettings::Instance()->IsTest);
  if (engine::GameObject* race = _raceView.Get()) race->SetActive(false);
  // Both are switched off first, so whichever was active in the template, only the chosen one is
  // on afterwards.
  for (const auto* layout : {&_mobileLayout, &_desktopLayout})
    if (ButtonsView* view = layout->Get()) view->GetGameObject()->SetActive(false);

  _layout = ApplicationHelper::IsMobilePlatform() ? _mobileLayout : _desktopLayout;
  if (ButtonsView* layout = _layout.Get()) {
    layout->GetGameObject()->SetActive(true);
    if (engine::GameObject* panel = layout->ConfigurationPanel.Get()) panel->SetActive(true);
  }

  // Options come with the profile; a scene started without one keeps the repair button.
  if (UserData::Instance().IsInitialized()) {
    auto& quality = UserOptions::Instance().Quality();
    _quality = quality.Changed.Subscribe([this](const GraphicsQualityLevel& level) { ApplyQuality(static_cast<int>(level)); });
    // Applied once directly, so the button is right from the start and not only after the option
    // next changes.
    ApplyQuality(static_cast<int>(quality.Value()));
  }
}

// The repair button is hidden at the Low level and shown at every other, so it returns as soon as
// the level is raised.
void HudWindow::ApplyQuality(int level) {
  ButtonsView* layout = _layout.Get();
  if (!layout) return;
  if (ButtonController* repair = layout->RepairButton.Get())
    repair->GetGameObject()->SetActive(level != static_cast<int>(GraphicsQualityLevel::Low));
}

void HudWindow::Show() {
  WindowParameterized::Show();
  CarController* car = Parameters.Car();
  // The window itself is already shown; without a car the views are just left unbound.
  if (!car) return;
  // With no profile loaded the layout gets car id 0.
  const int carId = UserData::Instance().IsInitialized() ? UserData::Instance().CurrentCarId().Value() : 0;
  if (ButtonsView* layout = _layout.Get()) layout->Init(carId, *car);
  if (DashboardView* dashboard = _dashboardView.Get()) dashboard->Init(*car);
  // The arrow is set up only once, while the layout and dashboard are bound again on each Show. A
  // later Show can therefore bring another car, but not another camera for the arrow.
  if (PointerView* pointer = _pointerView.Get(); pointer && !pointer->IsInited()) pointer->Init(Parameters.Camera());
}

void HudWindow::Back() {
  if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Pause, PauseParameters(Parameters.Car()));
}

}  // namespace game
