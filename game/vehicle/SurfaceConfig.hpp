#pragma once
// One kind of ground, told apart by the physics layer of its collider.
#include <string>

#include "engine/core/Archive.hpp"

namespace game {

struct SurfaceConfig {
  std::string IdleVFX;  // effect templates and clips, by resource path
  std::string SlipVFX;
  std::string IdleSFX;
  std::string SlipSFX;
  int Layer = 0;
  float Stiffness = 1;  // tyre grip factor on this ground
  bool TemperatureDependent = false;
  bool VelocityDependent = false;

  void Visit(engine::Archive& a) {
    a.Field("IdleVFX", IdleVFX);
    a.Field("SlipVFX", SlipVFX);
    a.Field("IdleSFX", IdleSFX);
    a.Field("SlipSFX", SlipSFX);
    a.Field("Layer", Layer);
    a.Field("Stiffness", Stiffness);
    a.Field("TemperatureDependent", TemperatureDependent);
    a.Field("VelocityDependent", VelocityDependent);
  }
};

}  // namespace game
