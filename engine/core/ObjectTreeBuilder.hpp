#pragma once
// Builds object trees from parsed JSON. Include only from .cpp files.
#include <string>
#include <vector>

#include "engine/core/JsonNodeArchive.hpp"

namespace engine {

class GameObject;
class Scene;
class Transform;

// The transform of a tree node as the tree format writes it.
struct LocalPose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  void Visit(Archive& a) {
    a.Field("position", position);
    a.Field("rotation", rotation);
    a.Field("scale", scale);
  }
};

class ObjectTreeBuilder {
 public:
  ObjectTreeBuilder(Scene& scene, std::string source) : _scene(scene), _source(std::move(source)) {}
  // Builds the tree, loads fields, resolves references, then wakes it up.
  GameObject* Build(const Json& node, Transform* parent);

 private:
  GameObject* BuildNode(const Json& node, Transform* parent, std::vector<PendingReference>& references);
  void ApplyNode(const Json& node, GameObject& object, std::vector<PendingReference>& references);
  void Resolve(GameObject& root, std::vector<PendingReference>& references);
  Scene& _scene;
  std::string _source;
};

}  // namespace engine
