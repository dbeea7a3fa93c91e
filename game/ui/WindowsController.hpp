#pragma once
// The scene's windows: made on demand from the window settings, kept for reuse,
// with a history for going back and the back key (Escape) handled each frame.
//   WindowsController::Instance()->Show(WindowType::Lobby);
//   WindowsController::Instance()->Show(WindowType::Modal, ModalParameters{...});
#include <map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class WindowsController : public LocalSingletonBehaviour<WindowsController> {
 public:
  static engine::Event<WindowType>& WindowOpened();
  static engine::Event<WindowType>& WindowClosed();

  void Visit(engine::Archive& a) override;
  void Update() override;

 protected:
  void OnAwake() override;

 public:

  WindowSimple* CurrentWindow() const { return _currentWindow.Get(); }

  void Show(WindowType windowType);
  template <class TParameter>
  void Show(WindowType windowType, TParameter parameters);
  // Closes the window on top and shows the one below it again.
  void Back();
  // Back() of the current window, only when it is of this type.
  void Back(WindowType windowType);

  // Every instance made so far for a type, in creation order (tests, tools).
  const std::vector<engine::Ref<WindowSimple>>& CreatedWindows(WindowType type) { return _createdWindows[type]; }
  std::size_t HistoryCount() const { return _history.size(); }

 private:
  bool IgnoredRepeat(WindowType windowType) const;
  // An unused instance of the type, or a new one; not yet on the history.
  WindowSimple* FindOrCreate(WindowType windowType);
  WindowSimple* CreateWindow(WindowType windowType);
  void Open(WindowSimple* window);
  template <class Showing>
  void Present(WindowSimple* window, Showing show);

  engine::Ref<engine::RectTransform> _container;
  engine::Ref<WindowSimple> _currentWindow;
  std::map<WindowType, std::vector<engine::Ref<WindowSimple>>> _createdWindows;
  std::vector<engine::Ref<WindowSimple>> _history;
};

template <class Showing>
void WindowsController::Present(WindowSimple* window, Showing show) {
  Open(window);  // brought to the front and pushed
  WindowSimple* current = _currentWindow.Get();
  if (!window->Data.IsPopup && current && current != window) current->Hide();
  _currentWindow = window;
  show(*window);
  WindowOpened().Raise(window->Data.Type);
}

template <class TParameter>
void WindowsController::Show(WindowType windowType, TParameter parameters) {
  if (IgnoredRepeat(windowType)) return;
  WindowSimple* window = FindOrCreate(windowType);
  if (!window) return;
  auto* parameterized = dynamic_cast<WindowParameterized<TParameter>*>(window);
  if (!parameterized) {
    engine::log::Error("[WindowsController::Show] Window must be WindowParameterized");
    return;
  }
  Present(window, [&](WindowSimple&) { parameterized->Show(std::move(parameters)); });
}

}  // namespace game
