#pragma once
// Cuts a generated car body into the parts a crash can take off: both doors,
// the bonnet, both bumpers and the glass become meshes and objects of their
// own (with a hinge set-up and a collider for when they come loose); the rest
// stays the body. The body is finely cut first so dents have vertices.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "game/presentation/CarBodyParams.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class CarPanels {
 public:
  enum Part { Body, DoorLeft, DoorRight, Hood, BumperFront, BumperRear, Glass, PartCount };
  static const char* Name(Part part);

  // The body's triangles sorted into parts, in the body's own frame.
  static std::vector<std::shared_ptr<engine::Mesh>> Split(const engine::Mesh& body, const CarBodyParams& params);

  // Split once per shape and shared by every car of that shape while any shows
  // it: nobody edits them (a car dents its own copy). `body` is the shared full body of `params`.
  static std::vector<std::shared_ptr<engine::Mesh>> Shared(const engine::Mesh& body, const CarBodyParams& params);

  // The shared parts as children of `car` at `bodyPosition`, each with the
  // body's materials; returns the body's renderer.
  static engine::MeshRenderer* Build(engine::GameObject& car, const engine::Mesh& body, const CarBodyParams& params,
                                     const std::vector<std::shared_ptr<engine::Material>>& materials,
                                     const glm::vec3& bodyPosition);
};

}  // namespace game
