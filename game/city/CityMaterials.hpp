#pragma once
// The handful of materials the whole city is drawn with. Colours live in the
// vertices, so everything untextured shares one material and batches into one
// mesh per tile; markings, windows and paving come from small textures made here.
#include <array>
#include <memory>

#include "engine/render/Material.hpp"

namespace game {

enum class CitySurface {
  Ground,         // grass, dirt, sand, plazas, sidewalks, kerbs: flat, casts no shadow
  Structure,      // roofs, trees, poles, barriers, ramps, landmarks
  FacadeOffice,   // window bands
  FacadeHomes,    // punched windows
  FacadeGlass,    // curtain-wall towers
  RoadStreet,     // one lane each way
  RoadAvenue,     // two lanes each way
  RoadHighway,    // three lanes each way
  Junction,       // plain asphalt of intersections
  Crosswalk,
  Water,
  Furniture,      // lamps, signals, signs, benches, street trees: small, so no shadow pass
};
inline constexpr int kCitySurfaceCount = 12;

class CityMaterials {
 public:
  CityMaterials();

  const std::shared_ptr<engine::Material>& Get(CitySurface s) const { return _materials[std::size_t(s)]; }
  static bool CastsShadows(CitySurface s);
  // Metres one texture repeat covers along and across (roads: along only).
  static constexpr float kRoadRepeat = 12.0f;
  static constexpr float kFloorHeight = 3.4f;
  static constexpr float kWindowPitch = 3.0f;
  static constexpr float kStripePitch = 1.0f;
  static constexpr float kPavingTile = 2.0f;

 private:
  std::array<std::shared_ptr<engine::Material>, kCitySurfaceCount> _materials;
};

}  // namespace game
