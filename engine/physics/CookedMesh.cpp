#include "engine/physics/CookedMesh.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.hpp"

namespace engine {

// Bullet reads the shared arrays in place through these strides.
static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices must be packed floats");
static_assert(sizeof(std::uint32_t) == sizeof(int), "indices must be 32-bit");

CookedMesh::~CookedMesh() = default;

std::shared_ptr<const CookedMesh> CookedMesh::Cook(CollisionMeshPtr mesh, const glm::vec3& scale, bool smoothEdges) {
  if (!mesh) return nullptr;
  const auto& indices = mesh->indices;
  const auto vertexCount = mesh->vertices.size();
  if (indices.empty() || indices.size() % 3 != 0) return nullptr;
  if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertexCount; })) return nullptr;

  std::shared_ptr<CookedMesh> cooked(new CookedMesh());
  cooked->_mesh = std::move(mesh);
  cooked->_scale = scale;
  // Bullet never writes through these pointers for a static mesh.
  auto* indexBase = reinterpret_cast<int*>(const_cast<std::uint32_t*>(indices.data()));
  auto* vertexBase = const_cast<btScalar*>(&cooked->_mesh->vertices.front().x);
  cooked->_view = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3), indexBase, 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(vertexCount), vertexBase, static_cast<int>(sizeof(glm::vec3)));
  cooked->_view->setScaling(bt::ToBt(scale));
  cooked->_shape = std::make_unique<btBvhTriangleMeshShape>(cooked->_view.get(), true);
  if (smoothEdges) {
    // Without edge data a box sliding over the mesh catches on the edges between triangles.
    cooked->_edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(cooked->_shape.get(), cooked->_edges.get());
  }
  return cooked;
}

std::vector<std::shared_ptr<const CookedMesh>> CookedMesh::CookAll(const std::vector<Request>& requests, int threads) {
  // Largest first, so that no big mesh is left to one thread at the end.
  std::vector<std::size_t> order(requests.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto size = [&](std::size_t i) { return requests[i].mesh ? requests[i].mesh->indices.size() : 0; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size(a) > size(b); });
  std::vector<std::shared_ptr<const CookedMesh>> cooked(requests.size());
  ParallelFor(
      order.size(),
      [&](std::size_t k) {
        const Request& r = requests[order[k]];
        cooked[order[k]] = Cook(r.mesh, r.scale, r.smoothEdges);
      },
      threads);
  return cooked;
}

}  // namespace engine
