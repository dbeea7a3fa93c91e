#pragma once
// Finer triangles for meshes that bend: a low-poly car body has too few
// vertices to show a dent, so its deformable copy is cut until no edge is
// longer than a limit. Shape, submeshes and vertex data are kept.
#include <memory>

#include "engine/render/Mesh.hpp"

namespace engine {

// Each triangle becomes n x n smaller ones, n from its longest edge (at most
// `maxSplits`); corners keep their attributes, new vertices interpolate them.
std::shared_ptr<Mesh> Subdivided(const Mesh& mesh, float maxEdge, int maxSplits = 8);

}  // namespace engine
