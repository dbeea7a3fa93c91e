#pragma once
// The navigation mesh of the city, built from its layout: the road surface
// and every ground patch, with building and landmark footprints blocked.
#include <future>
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
  // The same on a worker thread (or, deferred, when first waited for): the build takes
  // most of a second, which would stall the first frames of gameplay. The layout is read
  // before this returns.
  static std::shared_future<std::shared_ptr<const engine::NavMesh>> BuildInBackground(
      const CityLayout& layout, std::launch policy = std::launch::async);
};

}  // namespace game
