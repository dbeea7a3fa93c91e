#pragma once
// Code that runs inside each physics step (wheels, joint springs): after the
// bodies took their poses from their objects and before Bullet simulates, then
// right after the simulation.

namespace engine {

class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  virtual void PrePhysicsStep(float /*dt*/) {}
  virtual void PostPhysicsStep(float /*dt*/) {}
};

}  // namespace engine
