#pragma once
// One small mesh per kind of street furniture, built once per city in the
// piece's own frame (its foot at the origin, facing +Z) with vertices shared
// between faces: each placed piece is a transformed copy in its tile's mesh,
// a third of the vertices of flat-shaded faces.
#include "engine/render/Mesh.hpp"

namespace game {

struct CityFurnitureMeshes {
  CityFurnitureMeshes();

  engine::Mesh streetLight;   // pole, arm out over the road (+Z) and the lamp under its end
  engine::Mesh trafficLight;  // pole, arm over the road along +X, a head facing +Z and one facing -X
  engine::Mesh stopSign;      // plate facing +Z
  engine::Mesh parkingSign;   // plate facing +Z
  engine::Mesh trunk;         // a tree one metre tall: scaled to its height
  engine::Mesh crown;         // white: tinted per tree
  engine::Mesh bench;         // seat facing +Z, back behind it
  engine::Mesh bin;
};

}  // namespace game
