#pragma once
// A fading strip behind a moving object (tyre smoke streaks, nitro trails):
// remembers where the object was over the last `Time` seconds.
#include <deque>
#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {

class TrailRenderer : public Renderable {
 public:
  TrailRenderer();
  void Visit(Archive& a) override;
  void OnEnable() override;

  float Time = 1.0f;               // seconds a point lives
  float MinVertexDistance = 0.1f;  // metres between recorded points
  float StartWidth = 0.3f, EndWidth = 0.0f;
  Color StartColor = Color::White(), EndColor = Color(1, 1, 1, 0);
  bool Emitting = true;
  // Lies flat on the ground (skid marks) instead of turning to the camera.
  bool FlatOnGround = false;
  std::shared_ptr<Material> Surface;

  void Clear();
  std::size_t PointCount() const { return _points.size(); }
  // Where the last strip was built; empty before the first draw.
  const Mesh& StripMesh() const { return _mesh; }
  void BuildStrip();

  void Simulate(float deltaTime) override;
  void Submit(Renderer& renderer) override;
  Bounds WorldBounds() const override;

 private:
  struct Sample {
    glm::vec3 Position;
    float Age;
  };
  std::deque<Sample> _points;
  Mesh _mesh;
};

}  // namespace engine
