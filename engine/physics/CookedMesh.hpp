#pragma once
// A static triangle mesh made ready for the physics world at one scale: the
// vertex view, the bounding-volume tree and the inner-edge data. Cooking is the
// costly part of a mesh shape and reads only the immutable triangles, so any
// thread may do it, and every shape built from the same mesh and scale shares
// the result instead of building and storing its own.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ParallelFor.hpp"
#include "engine/physics/CollisionMesh.hpp"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

class CookedMesh {
 public:
  struct Request {
    CollisionMeshPtr mesh;
    glm::vec3 scale{1.0f};
    bool smoothEdges = true;
  };

  // Null when the triangles are unusable: none, or an index past the vertices.
  // `smoothEdges` builds the inner-edge data that keeps contacts sliding over the
  // edges between triangles smooth: what wheels and bodies drive on needs it.
  static std::shared_ptr<const CookedMesh> Cook(CollisionMeshPtr mesh, const glm::vec3& scale, bool smoothEdges = true);
  // Cooks every request, spread over `threads` threads; results in request order.
  static std::vector<std::shared_ptr<const CookedMesh>> CookAll(const std::vector<Request>& requests,
                                                                int threads = HardwareThreads());

  CookedMesh(const CookedMesh&) = delete;
  CookedMesh& operator=(const CookedMesh&) = delete;
  ~CookedMesh();

  bool Matches(const CollisionMesh* mesh, const glm::vec3& scale, bool smoothEdges) const {
    return mesh == _mesh.get() && scale == _scale && smoothEdges == (_edges != nullptr);
  }
  bool SmoothsEdges() const { return _edges != nullptr; }
  // Shared by every body using this mesh: never rescale or edit it.
  btBvhTriangleMeshShape* Shape() const { return _shape.get(); }

 private:
  CookedMesh() = default;

  CollisionMeshPtr _mesh;  // Bullet reads the triangles in place
  glm::vec3 _scale{1.0f};
  std::unique_ptr<btTriangleIndexVertexArray> _view;
  std::unique_ptr<btBvhTriangleMeshShape> _shape;
  std::unique_ptr<btTriangleInfoMap> _edges;  // null: contacts take the triangles' own normals
};

}  // namespace engine
