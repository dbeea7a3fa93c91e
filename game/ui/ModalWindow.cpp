/*
 * Fills a reusable dialog from its Parameters and turns clicks into callbacks. Init wires the
 * buttons once, Show applies the texts and button visibility at each opening, and a click goes
 * through OnButton, which asks the window to close before it runs the chosen callback. References
 * that are not set are skipped.
 */
#include "game/ui/ModalWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"

namespace game {

STREETLINE_COMPONENT(ModalWindow);

void ModalWindow::Visit(engine::Archive& a) {
  a.Field("_messageLabel", _messageLabel);
  a.Field("_positiveButton", _positiveButton);
  a.Field("_positiveLabel", _positiveLabel);
  a.Field("_negativeButton", _negativeButton);
  a.Field("_negativeLabel", _negativeLabel);
  a.Field("_closeButton", _closeButton);
}

void ModalWindow::Init() {
  WindowParameterized::Init();
  // The callbacks are read when clicked, so a reused dialog calls the ones of its latest Show.
  if (auto* b = _positiveButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] { OnButton(Parameters.PositiveCallback); }));
  if (auto* b = _negativeButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] { OnButton(Parameters.NegativeCallback); }));
  if (auto* b = _closeButton.Get()) _subscriptions.push_back(b->Clicked.Subscribe([this] { OnButton(Parameters.CloseCallback); }));
}

void ModalWindow::Show() {
  WindowParameterized::Show();
  if (auto* b = _positiveButton.Get()) b->GetGameObject()->SetActive(Parameters.PositiveActive);
  if (auto* b = _negativeButton.Get()) b->GetGameObject()->SetActive(Parameters.NegativeActive);
  if (auto* b = _closeButton.Get()) b->GetGameObject()->SetActive(Parameters.CloseActive);
  if (auto* l = _messageLabel.Get()) l->SetText(Parameters.MessageText);
  if (auto* l = _positiveLabel.Get()) l->SetText(Parameters.PositiveText);
  if (auto* l = _negativeLabel.Get()) l->SetText(Parameters.NegativeText);
}

void ModalWindow::Back() {
  // With CanClose false the window stays open even after a button click, though that button's
  // callback still runs.
  if (Parameters.CanClose) WindowParameterized::Back();
}

void ModalWindow::OnButton(const std::function<void()>& callback) {
  // Copied first: closing may show another dialog in this same instance.
  const std::function<void()> call = callback;
  // Closing comes before the call, so a window opened by the callback is not the one this Back
  // closes.
  Back();
  // A callback may be left unset; calling an empty function would throw.
  if (call) call();
}

}  // namespace game
