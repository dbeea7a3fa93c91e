/*
 * One struct carries a dialog's whole content, and the window reads it at two moments: texts and
 * flags when it is shown, callbacks when a button is clicked.
 */
#pragma once
// The generic confirmation dialog: a message, a positive and a negative button
// with their labels, and a close button.
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

struct ModalParameters : IWindowParameters {
  std::string MessageText;
  std::string PositiveText;
  // May stay empty, as may the other callbacks; the button then only closes the dialog.
  std::function<void()> PositiveCallback;
  bool PositiveActive = true;
  std::string NegativeText;
  std::function<void()> NegativeCallback;
  bool NegativeActive = true;
  std::function<void()> CloseCallback;
  bool CloseActive = true;
  // When false, Back does nothing, so clicked buttons run their callbacks and leave the dialog
  // open.
  bool CanClose = true;
};

class ModalWindow : public WindowParameterized<ModalParameters> {
 public:
  void Visit(engine::Archive& a) override;
  using WindowParameterized<ModalParameters>::Init;
  using WindowParameterized<ModalParameters>::Show;
  void Init() override;
  void Show() override;
  void Back() override;

 private:
  void OnButton(const std::function<void()>& callback);
  engine::Ref<engine::UiText> _messageLabel, _positiveLabel, _negativeLabel;
  engine::Ref<engine::UiButton> _positiveButton, _negativeButton, _closeButton;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
