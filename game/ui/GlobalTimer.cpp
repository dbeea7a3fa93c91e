/*
 * Raises Tick from an endless routine started on awake; each wait begins after the handlers have
 * run.
 */
#include "game/ui/GlobalTimer.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(GlobalTimer);

void GlobalTimer::OnSingletonAwake() { StartRoutine(Ticking()); }

engine::Routine GlobalTimer::Ticking() {
  for (;;) {
    Tick.Raise();
    co_await engine::WaitForSecondsRealtime{TickSeconds};
  }
}

}  // namespace game
