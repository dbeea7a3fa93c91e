#pragma once
// A capsule collider: `Height` is end to end, caps included; `Direction` 0/1/2 is the X/Y/Z axis.

#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int axis);
  void Visit(Archive& a) override;

 protected:
  void Describe(ShapeDesc& desc) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
