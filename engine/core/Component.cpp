/*
 * Connects a component to its game object and to the runtime: it forwards name and transform,
 * pairs the enable hooks, and starts and stops routines. The enabled flag can change at any time,
 * but the hooks run only for an awoken component on an active object. Routines are handed to the
 * runtime, which ties them to this component.
 */
#include "engine/core/Component.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && !IsDestroying() && _gameObject && _gameObject->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  Runtime::Get().FrameHooksStale();
  // The flag is already stored by now, so on an inactive object only the hook call is skipped.
  if (!_gameObject || !_awoken || IsDestroying() || !_gameObject->IsActiveInHierarchy()) return;
  if (enabled && !_enableCalled) {
    // Set before the hook runs, so a nested SetEnabled inside OnEnable sees the pairing up to
    // date.
    _enableCalled = true;
    OnEnable();
  } else if (!enabled && _enableCalled) {
    _enableCalled = false;
    OnDisable();
  }
}

// An override that calls this base version clears the bit as well.
void Component::Update() { _frameHooks &= ~kUpdateHook; }
void Component::FixedUpdate() { _frameHooks &= ~kFixedUpdateHook; }
void Component::LateUpdate() { _frameHooks &= ~kLateUpdateHook; }

std::string Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_gameObject || !_gameObject->IsActiveInHierarchy() || IsDestroying()) {
    log::Error("[{0}::StartRoutine] Routine can't be started on '{1}': the object is inactive", TypeName(),
               _gameObject ? _gameObject->Name() : std::string("?"));
    return {};
  }
  return Runtime::Get().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Runtime::Get().GetRoutines().StopAllOf(this); }

}  // namespace engine
