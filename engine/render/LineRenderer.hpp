#pragma once
// A strip through a list of points (skid marks, guide lines, the race route),
// always turned to the camera.
#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {

class LineRenderer : public Renderable {
 public:
  LineRenderer();
  void Visit(Archive& a) override;

  void SetPositions(std::vector<glm::vec3> positions);
  const std::vector<glm::vec3>& Positions() const { return _positions; }
  // Points in world space, or in the object's space (moving with it).
  bool UseWorldSpace = true;
  float StartWidth = 0.2f, EndWidth = 0.2f;
  Color StartColor = Color::White(), EndColor = Color::White();
  std::shared_ptr<Material> Surface;

  void Submit(Renderer& renderer) override;
  Bounds WorldBounds() const override;

 private:
  void Rebuild();

  std::vector<glm::vec3> _positions;
  Mesh _mesh;
  bool _dirty = true;
};

}  // namespace engine
