// UiFactory::Instantiate: copies of a UI subtree, made through the same
// serialised fields that templates are read with.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/JsonNodeArchive.hpp"
#include "engine/core/ObjectTreeBuilder.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UiFactory.hpp"

namespace engine {
namespace {

// Writes references as paths from the copied tree's root, so the copy points into itself.
class SubtreeWriter : public JsonWriter {
 public:
  explicit SubtreeWriter(const GameObject& root) : _root(root) {}

 protected:
  void ReferenceField(std::string_view name, GameObject* current, std::function<void(GameObject*)> assign) override {
    std::string path;
    const Transform* t = current ? &current->GetTransform() : nullptr;
    for (; t && t->GetGameObject() != &_root; t = t->Parent())
      path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
    if (!t) {
      // Outside the copied tree: the copy keeps no reference.
      JsonWriter::ReferenceField(name, nullptr, std::move(assign));
      return;
    }
    std::string value = path.empty() ? "." : path;
    Field(name, value);
  }

 private:
  const GameObject& _root;
};

Json Describe(const GameObject& object, const GameObject& root) {
  SubtreeWriter poseWriter(root);
  const Transform& t = object.GetTransform();
  LocalPose pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  poseWriter.Root(pose);
  Json node = poseWriter.Result();
  node["name"] = object.Name();
  node["active"] = object.ActiveSelf();
  node["layer"] = object.Layer();
  Json components = Json::array();
  for (const auto& component : object.Components()) {
    if (component->IsDestroying()) continue;
    const std::string type = component->TypeName();
    if (type.empty()) continue;  // made in code: nothing to copy it by
    SubtreeWriter writer(root);
    component->Visit(writer);
    Json entry = writer.Result();
    entry["type"] = type;
    entry["enabled"] = component->Enabled();
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : t.Children())
    if (!child->GetGameObject()->IsDestroying()) children.push_back(Describe(*child->GetGameObject(), root));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

GameObject* UiFactory::Instantiate(const GameObject& original, Transform& parent) {
  const Json tree = Describe(original, original);
  return ObjectTreeBuilder(*parent.GetGameObject()->GetScene(), original.Name()).Build(tree, &parent);
}

}  // namespace engine
