#pragma once
// A box collider: `Size` is the full edge length on each axis, around `Center`.

#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
 public:
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);
  void Visit(Archive& a) override;

 protected:
  void Describe(ShapeDesc& desc) const override;

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace engine
