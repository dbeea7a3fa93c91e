/*
 * Ties the four upgrade panels, the nitro panel and the parameters view to the current car. Init
 * sets up the panels and listens to the Changed event of each upgrade panel; Show then fills the
 * window for the car. A change in one panel redraws that panel and the parameters view, and leaves
 * the other panels as they are. Parts whose reference is empty are skipped.
 */
#include "game/screens/garage/UpgradeWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/screens/garage/NitroPanel.hpp"
#include "game/screens/garage/UpgradePanel.hpp"
#include "game/screens/lobby/CarParametersView.hpp"

namespace game {

STREETLINE_COMPONENT(UpgradeWindow);

void UpgradeWindow::Visit(engine::Archive& a) {
  a.Field("_parameters", _parameters);
  a.Field("_engine", _engine);
  a.Field("_transmission", _transmission);
  a.Field("_suspension", _suspension);
  a.Field("_tires", _tires);
  a.Field("_nitro", _nitro);
}

std::int32_t UpgradeWindow::CurrentCar() { return UserData::Instance().CurrentCarId().Value(); }

void UpgradeWindow::Init() {
  WindowSimple::Init();
  engine::Ref<UpgradePanel>* panels[] = {&_engine, &_transmission, &_suspension, &_tires};
  for (int i = 0; i < 4; ++i) {
    UpgradePanel* panel = panels[i]->Get();
    if (!panel) continue;
    panel->Init();
    // The car id is read when the event fires, not captured here, so the redraw follows a change
    // of car. The handle goes in the slot with the panel's index; a missing panel leaves its slot
    // empty.
    _changed[i] = panel->Changed.Subscribe([this](UpgradePanel& changed, UpgradePanel::Levels& levels) {
      changed.UpdateView(CurrentCar(), levels);
      if (CarParametersView* parameters = _parameters.Get()) parameters->UpdateView(CurrentCar());
    });
  }
  if (NitroPanel* nitro = _nitro.Get()) nitro->Init();
}

void UpgradeWindow::Show() {
  WindowSimple::Show();
  const std::int32_t car = CurrentCar();
  if (CarParametersView* parameters = _parameters.Get()) parameters->UpdateView(car);
  if (NitroPanel* nitro = _nitro.Get()) nitro->UpdateView(car);
  UserUpgrades& upgrades = UserUpgrades::Instance();
  if (UpgradePanel* panel = _engine.Get()) panel->UpdateView(car, upgrades.EngineLevels());
  if (UpgradePanel* panel = _transmission.Get()) panel->UpdateView(car, upgrades.TransmissionLevels());
  if (UpgradePanel* panel = _suspension.Get()) panel->UpdateView(car, upgrades.SuspensionLevels());
  if (UpgradePanel* panel = _tires.Get()) panel->UpdateView(car, upgrades.TiresLevels());
}

}  // namespace game
