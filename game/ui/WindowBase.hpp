#pragma once
// The window classes. A window's own canvas is switched off while it is
// hidden; its components keep running.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/WindowsSettings.hpp"

namespace engine {
class Canvas;
}

namespace game {

class WindowBase : public engine::Component {
 public:
  bool IsActive = false;

  // Called once, right after the window is created.
  virtual void Init();
  virtual void Show() { SetActivity(true); }
  virtual void Hide() { SetActivity(false); }
  // Goes back in the scene's window history; windows override it to ask or refuse first.
  virtual void Back();

  void SetActivity(bool isActive);

 protected:
  engine::Ref<engine::Canvas> _canvas;
};

class WindowSimple : public WindowBase {
 public:
  WindowData Data;

  using WindowBase::Init;
  void Init(const WindowData& data) {
    Data = data;
    Init();
  }
};

template <class TParameter>
class WindowParameterized : public WindowSimple {
 public:
  TParameter Parameters{};

  using WindowSimple::Show;
  // Stores the parameters and shows; Back() shows it again with the ones it kept.
  void Show(TParameter parameters) {
    Parameters = std::move(parameters);
    Show();
  }
};

}  // namespace game
