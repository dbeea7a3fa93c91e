#pragma once
// A per-scene service that the frame loop drives (physics world, render world,
// traffic). A scene owns its systems and destroys them with itself.

namespace engine {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;

  // After the scene's FixedUpdate callbacks, once per fixed step (dt = 0.02 s scaled).
  virtual void FixedStep(float /*dt*/) {}
  // Right after FixedStep: deliver collision and trigger callbacks.
  virtual void AfterFixedStep() {}
  // After LateUpdate, once per frame.
  virtual void LateFrame(float /*dt*/) {}
  // Draw the frame (skipped when headless).
  virtual void Render() {}

  Scene* GetScene() const { return _scene; }

 private:
  friend class Scene;
  Scene* _scene = nullptr;
};

}  // namespace engine
