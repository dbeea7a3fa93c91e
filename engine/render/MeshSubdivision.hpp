#pragma once
// Re-cutting meshes that bend or break apart. A low-poly car body has too
// few vertices to show a dent, so its deformable copy is cut until no edge is
// longer than a limit; its doors and bonnet are split off as meshes of their
// own. Shape, submeshes and vertex data are kept.
#include <memory>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace engine {

// Each triangle becomes n x n smaller ones, n from its longest edge (at most
// `maxSplits`); corners keep their attributes, new vertices interpolate them.
std::shared_ptr<Mesh> Subdivided(const Mesh& mesh, float maxEdge, int maxSplits = 8);

}  // namespace engine

namespace engine {

// Sorts the triangles of `mesh` into `parts` meshes by `partOf(centroid,
// face normal, submesh)`; each keeps the submesh layout (empty ranges where
// a part has none of a submesh's triangles), so one material list fits all.
template <class PartOf>
std::vector<std::shared_ptr<Mesh>> SplitByTriangles(const Mesh& mesh, std::size_t parts, PartOf partOf);

}  // namespace engine

#include "engine/render/MeshSplit.inl"
