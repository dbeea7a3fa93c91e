/*
 * Creates windows on demand, reuses hidden ones and keeps the history that Back() walks. Show()
 * drops ignored requests and finds or creates an instance; Present() then pushes it on the
 * history, hides the previous window unless the new one is a popup, and shows it. _currentWindow
 * follows the end of _history, so code that changes one must change the other. Two static events
 * tell listeners about openings and about windows closed by Back().
 */
#include "game/ui/WindowsController.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ui/GameSprites.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

STREETLINE_COMPONENT(WindowsController);

// A function-local static gives one event for the whole program, made on first use, so listeners
// can subscribe before a controller exists.
engine::Event<WindowType>& WindowsController::WindowOpened() {
  static LastingEvent<WindowType> event;
  return event;
}

engine::Event<WindowType>& WindowsController::WindowClosed() {
  static LastingEvent<WindowType> event;
  return event;
}

void WindowsController::Visit(engine::Archive& a) { a.Field("_container", _container); }

void WindowsController::OnAwake() {
  GameSprites::EnsureRegistered();
  engine::UiSystem::Get().SetFocusRingColor(UiStyle::Accent);
}

void WindowsController::Update() {
  // Escape, or a gamepad's back button, as the platform's back key.
  if (engine::UiSystem::Get().KeyWentDown(engine::UiKey::Cancel))
    if (WindowSimple* current = CurrentWindow()) current->Back();
}

// Only the current window counts: a single window lower in the history does not block a repeat.
bool WindowsController::IgnoredRepeat(WindowType windowType) const {
  if (windowType == WindowType::Unknown) return true;
  const WindowSimple* current = CurrentWindow();
  return current && current->Data.IsSingle && current->Data.Type == windowType;
}

void WindowsController::Show(WindowType windowType) {
  if (IgnoredRepeat(windowType)) return;
  if (WindowSimple* window = FindOrCreate(windowType)) Present(window, [](WindowSimple& w) { w.Show(); });
}

WindowSimple* WindowsController::FindOrCreate(WindowType windowType) {
  // A hidden instance may be reused while still in the history: opening Lobby, Options, Lobby can
  // list the same Lobby object twice.
  for (const auto& instance : _createdWindows[windowType])
    if (WindowSimple* window = instance.Get(); window && !window->IsActive) return window;
  return CreateWindow(windowType);
}

WindowSimple* WindowsController::CreateWindow(WindowType windowType) {
  const WindowData* data = WindowsSettings::Instance()->Find(windowType);
  if (!data) {
    engine::log::Error("[WindowsController::CreateWindow] No window settings for '{0}'", engine::EnumToName(windowType));
    return nullptr;
  }
  engine::Transform* parent = _container ? &_container->GetTransform() : &GetTransform();
  engine::GameObject* object = engine::Resources::Instantiate(data->Template, *GetGameObject()->GetScene(), parent);
  WindowSimple* window = object ? object->GetComponent<WindowSimple>() : nullptr;
  if (!window) {
    engine::log::Error("[WindowsController::CreateWindow] Template '{0}' has no window", data->Template);
    if (object) engine::Destroy(object);
    return nullptr;
  }
  auto& list = _createdWindows[windowType];
  // Added before naming, so the count starts at one: the first lobby becomes Lobby_1.
  list.emplace_back(window);
  object->SetName(fmt::format("{0}_{1}", engine::EnumToName(windowType), list.size()));
  // Init finds the canvas, so it must run before SetActivity can switch that canvas off.
  window->Init(*data);
  window->SetActivity(false);  // created hidden; Show turns it on
  return window;
}

void WindowsController::Open(WindowSimple* window) {
  // Last among its siblings, so it draws over the other windows. Re-parenting
  // within the same active container changes no activation.
  engine::Transform& t = window->GetTransform();
  if (engine::Transform* parent = t.Parent()) {
    t.SetParent(nullptr, false);
    t.SetParent(parent, false);
  }
  _history.emplace_back(window);
}

void WindowsController::Back() {
  // A popup opened over no window (the pause in a scene without a HUD) closes and leaves none.
  if (_history.size() == 1 && _history.back() && _history.back()->Data.IsPopup) {
    WindowSimple* window = _history.back().Get();
    _history.clear();
    // Cleared before the event, so its listeners already see no current window.
    _currentWindow = nullptr;
    window->Hide();
    WindowClosed().Raise(window->Data.Type);
    return;
  }
  if (_history.size() < 2) {
    engine::log::Warning("[WindowsController::Back] Nothing to go back to");
    return;
  }
  // With Lobby then Options in the history, Options is hidden and announced as closed, then Lobby
  // is shown and announced as opened.
  engine::Ref<WindowSimple> popped = _history.back();
  _history.pop_back();
  WindowSimple* top = _history.back().Get();
  if (WindowSimple* window = popped.Get()) {
    window->Hide();
    WindowClosed().Raise(window->Data.Type);
  }
  _currentWindow = top;
  if (top) {
    top->Show();
    WindowOpened().Raise(top->Data.Type);
  }
}

// Goes through the window's own Back(), so an override may still refuse.
void WindowsController::Back(WindowType windowType) {
  if (WindowSimple* current = CurrentWindow(); current && current->Data.Type == windowType) current->Back();
}

}  // namespace game
