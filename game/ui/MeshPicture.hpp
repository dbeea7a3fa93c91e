#pragma once
// Meshes drawn into an image in software, for the UI's pictures of models (a
// car on its offer card, a wheel model on its button): no GL context needed,
// lit from above, seen from one eye point towards the origin, fitted to the
// picture on a transparent background.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Image.hpp"

namespace engine {
class Mesh;
struct Material;
}  // namespace engine

namespace game {

class MeshPicture {
 public:
  explicit MeshPicture(glm::vec3 eye);

  // The mesh's triangles facing the eye, one material per submesh, placed by `model`.
  void Add(const engine::Mesh& mesh, const std::vector<std::shared_ptr<engine::Material>>& materials,
           const glm::mat4& model = glm::mat4(1));
  // Everything added, filling the picture; opaque parts first, then glass from the back forwards.
  engine::Image Paint(int width, int height) const;

  struct Triangle {
    glm::vec3 corner[3];  // x right, y up and z away from the eye, in metres
    engine::Color color;  // straight alpha
    bool blended = false;
  };

 private:
  glm::vec3 _forward, _right, _up;
  std::vector<Triangle> _triangles;
};

}  // namespace game
