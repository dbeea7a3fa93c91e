/*
 * Runs the three customization tabs over one set of parameters. Show brings the preview in line
 * with the working copy and opens the requested tab; OpenTab hands the same Parameters object to
 * the chosen panel, so edits made on one tab are still there on the next. Apply is the step that
 * writes to the user's data, from inside the purchase callback, while Hide has the preview rebuilt
 * from the car id.
 */
#include "game/screens/garage/CustomizationWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/data/BuyHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(CustomizationWindow);

void CustomizationWindow::Visit(engine::Archive& a) {
  // Tab and panel with the same index belong together, and that index is the CustomizationTabType
  // value that OpenTab and Panel cast from. A reordering must change both arrays and the enum.
  a.Field("_colorTab", _tabs[0]);
  a.Field("_suspensionTab", _tabs[1]);
  a.Field("_wheelsTab", _tabs[2]);
  a.Field("_colorPanel", _panels[0]);
  a.Field("_suspensionPanel", _panels[1]);
  a.Field("_wheelsPanel", _panels[2]);
  a.Field("_applyButton", _applyButton);
  a.Field("_priceLabel", _priceLabel);
}

void CustomizationWindow::Init() {
  WindowSimple::Init();
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    if (CustomizationPanel* panel = _panels[i].Get()) panel->Init();
    if (engine::UiButton* tab = _tabs[i].Get())
      _tabClicks[i] = tab->Clicked.Subscribe([this, i] { OpenTab(static_cast<CustomizationTabType>(i)); });
  }
  if (engine::UiButton* apply = _applyButton.Get()) _apply = apply->Clicked.Subscribe([this] { Apply(); });
}

CustomizationPanel* CustomizationWindow::Panel(CustomizationTabType tab) const {
  const auto i = static_cast<std::size_t>(tab);
  // A value beyond the last panel gives null instead of reading past the array.
  return i < _panels.size() ? _panels[i].Get() : nullptr;
}

void CustomizationWindow::Show() {
  WindowSimple::Show();
  if (PriceLabel* price = _priceLabel.Get(); price && Parameters.CarData) price->SetPrice(*Parameters.CarData);
  // Without a catalog entry there is no price to charge, so the look can be tried on but not
  // applied; Apply checks for the same case itself.
  if (engine::UiButton* apply = _applyButton.Get()) apply->SetInteractable(Parameters.CarData != nullptr);
  if (CameraMover* camera = CameraMover::Instance()) camera->Move(CameraPointType::Body);
  // Back from the bank the copy is still being edited: show it again.
  if (CarPreview* preview = CarPreview::Instance(); preview && preview->CurrentCarId() == Parameters.CarId)
    if (CarCustomizationHandler* handler = preview->Handler()) handler->ApplySettings(Parameters.UserData, Parameters.CarData);
  OpenTab(Parameters.Type());
}

void CustomizationWindow::Hide() {
  // The preview is reset only while it still shows this window's car; if another car has taken its
  // place, it is left alone.
  WindowSimple::Hide();
  // What was not paid for leaves the turntable with the window.
  if (CarPreview* preview = CarPreview::Instance(); preview && preview->CurrentCarId() == Parameters.CarId)
    preview->UpdatePreview(Parameters.CarId);
}

void CustomizationWindow::OpenTab(CustomizationTabType tab) {
  _tab = tab;
  // Panels are handled in index order, so a new one can be shown before the old one is hidden:
  // going from tab 2 to tab 0 shows panel 0 first and then hides 1 and 2. A panel's Hide must
  // therefore not undo shared state such as the camera, which the opened panel has just set.
  for (std::size_t i = 0; i < _panels.size(); ++i) {
    const bool open = static_cast<std::size_t>(tab) == i;
    CustomizationPanel::Highlight(_tabs[i].Get(), open);
    CustomizationPanel* panel = _panels[i].Get();
    if (!panel) continue;
    if (open) panel->Show(Parameters);
    else panel->Hide();
  }
}

void CustomizationWindow::Apply() {
  if (!Parameters.CarData) return;
  const std::int32_t carId = Parameters.CarId;
  auto& stored = UserData::Instance().CarCustomization();
  // Nitro is bought elsewhere, maybe while this window was open: keep the stored flag.
  CustomizationData look = Parameters.UserData.Clone();
  look.HaveNitro = stored.Get(carId).HaveNitro;
  // The comparison comes after the nitro flag is copied over, so a difference in that flag alone
  // cannot make an unchanged look cost money.
  if (look == stored.Get(carId)) return;  // nothing new to pay for
  // The callback holds the id and the look by value and does not touch the window. Whatever is
  // edited or closed before it runs, it stores the look that was paid for.
  BuyHelper::TryBuy(*Parameters.CarData, [carId, look] {
    UserData::Instance().CarCustomization().Set(carId, look);
    engine::log::Info("[CustomizationWindow::Apply] Car {0} customization bought", carId);
  });
}

}  // namespace game
