/*
 * Sends the player to the bank window and fills in the balances there. Open shows a message and
 * asks the windows controller for the bank with the wanted currency in its parameters; Show then
 * writes both amounts and switches on the mark of that currency. The amounts are read once per
 * Show and don't follow later changes.
 */
#include "game/screens/lobby/BankWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(BankWindow);

void BankWindow::Open(CurrencyType type) {
  // Says why the bank came up instead of the purchase.
  if (GlobalMessage* message = GlobalMessage::Instance()) message->ShowLocalized("ui.notEnough");
  // The message and the window don't depend on each other: if one of the singletons is absent, the
  // other still does its part.
  if (auto* windows = WindowsController::Instance()) {
    BankParameters parameters;
    parameters.Tab = type;
    windows->Show(WindowType::Bank, parameters);
  }
}

void BankWindow::Visit(engine::Archive& a) {
  a.Field("_softLabel", _softLabel);
  a.Field("_hardLabel", _hardLabel);
  a.Field("_softMark", _softMark);
  a.Field("_hardMark", _hardMark);
}

void BankWindow::Show() {
  WindowSimple::Show();
  UserData& user = UserData::Instance();
  // Without initialized user data there are no amounts to read, so the labels and marks stay as
  // they were.
  if (!user.IsInitialized()) return;
  if (engine::UiText* label = _softLabel.Get())
    label->SetText(std::string(TextAtlasNames::Soft) + " " + std::to_string(user.SoftAmount().Value()));
  if (engine::UiText* label = _hardLabel.Get())
    label->SetText(std::string(TextAtlasNames::Hard) + " " + std::to_string(user.HardAmount().Value()));
  // Both marks are set on each Show, so the one left from an earlier opening goes off.
  if (engine::GameObject* mark = _softMark.Get()) mark->SetActive(Parameters.Tab == CurrencyType::Soft);
  if (engine::GameObject* mark = _hardMark.Get()) mark->SetActive(Parameters.Tab == CurrencyType::Hard);
}

}  // namespace game
