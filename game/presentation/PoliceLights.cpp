/*
 * Start launches a routine that lights one lamp and darkens the other, then swaps them after every
 * delay, beginning with blue.
 */
#include "game/presentation/PoliceLights.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(PoliceLights);

void PoliceLights::Visit(engine::Archive& a) {
  a.Field("_blueLight", _blueLight);
  a.Field("_redLight", _redLight);
}

void PoliceLights::Start() { StartRoutine(Flash()); }

engine::Routine PoliceLights::Flash() {
  // The loop has no exit of its own; the wait hands control back between swaps.
  for (bool blue = true;; blue = !blue) {
    if (_blueLight) _blueLight->SetActive(blue);
    if (_redLight) _redLight->SetActive(!blue);
    co_await engine::WaitForSeconds{ChangeDelaySeconds};
  }
}

}  // namespace game
