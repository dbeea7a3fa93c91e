#pragma once
// Builds object trees from parsed JSON. Include only from .cpp files.
#include <string>
#include <string_view>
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
  // `source` names the data in messages; with its `text`, messages also give line and column.
  ObjectTreeBuilder(Scene& scene, std::string source, std::string_view text = {})
      : _scene(scene), _origin{std::move(source), text} {}
  // For a file under the content root whose text is not kept: a message reads it again for its line.
  static ObjectTreeBuilder ForContentFile(Scene& scene, std::string file) {
    ObjectTreeBuilder builder(scene, std::move(file));
    builder._origin.textOnDisk = true;
    return builder;
  }
  // Builds the tree, loads fields, resolves references, then wakes it up. `at` is
  // the JSON pointer of `node` in its text.
  GameObject* Build(const Json& node, Transform* parent, const std::string& at = {});

  // Templates that include templates deeper than this are refused (one that includes itself).
  static constexpr int kMaxTemplateDepth = 16;

 private:
  struct Origin {
    std::string source;
    std::string_view text;
    bool textOnDisk = false;  // `source` is a content file, `text` left empty
  };
  GameObject* BuildNode(const Json& node, const Origin& origin, const std::string& at, Transform* parent,
                        std::vector<PendingReference>& references, int templateDepth);
  void ApplyNode(const Json& node, const Origin& origin, const std::string& at, GameObject& object,
                 std::vector<PendingReference>& references, int templateDepth);
  void ApplyComponent(const Json& entry, const Origin& origin, const std::string& at, GameObject& object,
                      std::vector<PendingReference>& references);
  void Resolve(GameObject& root, std::vector<PendingReference>& references);
  static std::string Where(const Origin& origin, const std::string& at);
  static const Json* ListMember(const Json& node, const char* name, const Origin& origin, const std::string& at);
  Scene& _scene;
  Origin _origin;
};

}  // namespace engine
