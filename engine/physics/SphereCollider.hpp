#pragma once
// A sphere collider around `Center`.

#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  void Visit(Archive& a) override;

 protected:
  void Describe(ShapeDesc& desc) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
