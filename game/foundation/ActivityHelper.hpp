/*
 * Gives a service an on/off state with logging. Enable and Disable run the derived class's hook
 * first and then record the state, so IsActive still gives the old state inside a hook.
 */
#pragma once
// A switchable device service (audio listener, cursor, input).
#include "engine/core/Log.hpp"
#include "engine/core/TypeName.hpp"
#include "game/foundation/Singleton.hpp"

namespace game {

template <class T>
class ActivityHelper : public Singleton<T> {
 public:
  bool IsActive() const { return _isActive; }

  // A repeated call runs the hook again.
  void Enable() {
    OnEnableHook();
    _isActive = true;
    engine::log::Info("[{0}::Enable] Enabled", engine::ClassName<T>());
  }
  void Disable() {
    OnDisableHook();
    _isActive = false;
    engine::log::Info("[{0}::Disable] Disabled", engine::ClassName<T>());
  }
  void SetActivity(bool active) { active ? Enable() : Disable(); }
  void SwitchActivity() { _isActive ? Disable() : Enable(); }

 protected:
  virtual void OnEnableHook() {}
  virtual void OnDisableHook() {}

 private:
  // Starts false without running OnDisableHook, so the device is untouched until the first switch.
  bool _isActive = false;
};

}  // namespace game
