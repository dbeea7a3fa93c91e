#pragma once
// The navigation mesh of the city, built from its layout: the road surface
// and every ground patch, with building and landmark footprints blocked.
#include <memory>

#include "engine/nav/NavMesh.hpp"
#include "game/city/CityLayout.hpp"

namespace game {

class CityNavigation {
 public:
  static engine::NavMeshInput Input(const CityLayout& layout);
  static engine::NavMeshSettings Settings();
  // Null with the reason logged when the mesh cannot be built.
  static std::shared_ptr<engine::NavMesh> Build(const CityLayout& layout);
};

}  // namespace game
