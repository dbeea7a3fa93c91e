/*
 * Sets up a drivable car in a scene and runs it through whole runtime frames, not by stepping a
 * physics world directly. A test makes the ground, builds a TestCar above it, lets it settle with
 * RunSeconds, then sets torques and reads the wheels. The scene creates the objects and TestCar
 * only points at them, so its pointers must not be used after the runtime is reset.
 */
#pragma once
// A car-like rig for wheel tests: a 1200 kg box body on four wheel colliders
// over a flat triangle-mesh ground, in the runtime's active scene.

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace engine::test {

inline constexpr int kGroundLayer = 12;

// The rotation tilts the whole grid about the origin, which gives the slope tests their grade. The
// layer comes from the object; only the mesh is taken from the description.
inline MeshCollider* MakeGround(Scene& scene, float size = 400.0f, int cells = 40,
                                const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
  GameObject* ground = scene.CreateObject("Ground");
  ground->SetLayer(kGroundLayer);
  ground->GetTransform().SetRotation(rotation);
  auto* mesh = ground->AddComponent<MeshCollider>();
  ShapeDesc d = GroundMesh(size, cells);
  mesh->SetMesh(d.mesh);
  return mesh;
}

struct TestCar {
  static constexpr float kMass = 1200.0f;
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

  TestCar(Scene& scene, const glm::vec3& position) {
    object = scene.CreateObject("Car");
    object->GetTransform().SetPosition(position);
    body = object->AddComponent<Rigidbody>();
    body->SetMass(kMass);
    auto* box = object->AddComponent<BoxCollider>();
    // The box encloses the wheel mounts: the casts start inside the car.
    box->SetSize({1.8f, 0.8f, 4.2f});
    // The body spans y from -0.2 to 0.6 around the mounts at y = 0, so its underside stays above
    // the bottom of the 0.34 m wheels.
    box->SetCenter({0.0f, 0.2f, 0.0f});
    const glm::vec3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = scene.CreateObject("Wheel", &object->GetTransform());
      w->GetTransform().SetLocalPosition(mounts[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->SetRadius(0.34f);
      wheels[i]->SetSuspensionDistance(0.3f);
    }
  }

  float Speed() const { return glm::length(body->Velocity()); }
  // Signed, unlike Speed: negative when the car rolls backwards.
  float ForwardSpeed() const { return glm::dot(body->Velocity(), object->GetTransform().Forward()); }
  // The torque is per rear wheel, so Drive(400) puts 800 N*m on the car; the front wheels stay
  // undriven.
  void Drive(float torque) {
    wheels[2]->SetMotorTorque(torque);
    wheels[3]->SetMotorTorque(torque);
  }
  void Brake(float torque) {
    for (auto* w : wheels) w->SetBrakeTorque(torque);
  }
};

inline void RunSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient just under 15 still gives 15 frames for
  // 0.3 s.
  const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
  for (int i = 0; i < frames; ++i) Runtime::Get().Frame(0.02);
}

}  // namespace engine::test
