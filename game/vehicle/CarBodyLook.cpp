/*
 * Registers the body and wheel look components and binds their fields to archive names. Templates
 * refer to those names, so renaming one would cut it off from existing data.
 */
#include "game/vehicle/CarBodyLook.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(CarBodyLook);
STREETLINE_COMPONENT(WheelLook);

void CarBodyLook::Visit(engine::Archive& a) {
  a.Field("Size", Size);
  a.Field("Center", Center);
  a.Field("BodyColor", BodyColor);
  a.Field("WindowsColor", WindowsColor);
  a.Field("RoofHeight", RoofHeight);
}

void WheelLook::Visit(engine::Archive& a) {
  a.Field("Radius", Radius);
  a.Field("Width", Width);
  a.Field("RimColor", RimColor);
  a.Field("Spokes", Spokes);
}

}  // namespace game
