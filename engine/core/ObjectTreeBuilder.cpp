#include "engine/core/ObjectTreeBuilder.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TemplateCache.hpp"

namespace engine {
namespace {

struct ActivationPause {
  ActivationPause() { Runtime::Get().SuspendActivation(); }
  ~ActivationPause() { Runtime::Get().ResumeActivation(); }
};

}  // namespace

GameObject* ObjectTreeBuilder::Build(const Json& node, Transform* parent) {
  GameObject* root = nullptr;
  {
    ActivationPause pause;
    std::vector<PendingReference> references;
    root = BuildNode(node, parent, references);
    if (root) Resolve(*root, references);
  }
  if (root && !Runtime::Get().ActivationSuspended()) root->ActivateLoadedTree();
  return root;
}

GameObject* ObjectTreeBuilder::BuildNode(const Json& node, Transform* parent,
                                         std::vector<PendingReference>& references) {
  if (!node.is_object()) {
    log::Error("[ObjectTreeBuilder::Build] '{0}': an object entry must be a JSON object", _source);
    return nullptr;
  }
  GameObject* object = nullptr;
  if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    const Json* tree = TemplateCache::Get(t->get<std::string>());
    if (!tree) {
      log::Error("[ObjectTreeBuilder::Build] '{0}': template '{1}' not found", _source, t->get<std::string>());
      return nullptr;
    }
    // The nested template resolves its own references against its own root.
    std::vector<PendingReference> own;
    object = BuildNode(*tree, parent, own);
    if (!object) return nullptr;
    Resolve(*object, own);
  } else {
    object = _scene.CreateObject(node.value("name", std::string("GameObject")), parent);
  }
  ApplyNode(node, *object, references);
  return object;
}

void ObjectTreeBuilder::ApplyNode(const Json& node, GameObject& object, std::vector<PendingReference>& references) {
  if (auto n = node.find("name"); n != node.end() && n->is_string()) object.SetName(n->get<std::string>());
  if (auto l = node.find("layer"); l != node.end() && l->is_number_integer()) object.SetLayer(l->get<int>());
  if (auto tag = node.find("tag"); tag != node.end() && tag->is_string()) object.SetTag(tag->get<std::string>());
  if (auto a = node.find("active"); a != node.end() && a->is_boolean()) object.SetActive(a->get<bool>());

  Transform& t = object.GetTransform();
  LocalPose pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  JsonReader poseReader(node);
  poseReader.Root(pose);
  if (poseReader.Failed()) log::Error("[ObjectTreeBuilder::Build] '{0}' {1}: {2}", _source, object.Name(), poseReader.Error());
  t.SetLocalPosition(pose.position);
  t.SetLocalRotation(pose.rotation);
  t.SetLocalScale(pose.scale);

  if (auto list = node.find("components"); list != node.end() && list->is_array()) {
    for (const Json& entry : *list) {
      const std::string type = entry.is_object() ? entry.value("type", std::string()) : std::string();
      Component* component = nullptr;
      // A template instance overrides the fields of a component it already has.
      for (const auto& existing : object.Components())
        if (existing->TypeName() == type) component = existing.get();
      if (!component) {
        auto made = ComponentRegistry::Create(type);
        if (!made) {
          log::Error("[ObjectTreeBuilder::Build] '{0}' {1}: unknown component type '{2}'", _source, object.Name(), type);
          continue;
        }
        component = object.Attach(std::move(made));
      }
      if (auto e = entry.find("enabled"); e != entry.end() && e->is_boolean()) component->SetEnabled(e->get<bool>());
      JsonReader reader(entry, &references);
      component->Visit(reader);
      if (reader.Failed())
        log::Error("[ObjectTreeBuilder::Build] '{0}' {1}.{2}: {3}", _source, object.Name(), type, reader.Error());
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const Json& child : *children) BuildNode(child, &object.GetTransform(), references);
  }
}

void ObjectTreeBuilder::Resolve(GameObject& root, std::vector<PendingReference>& references) {
  for (auto& ref : references) {
    Transform* target = ref.path == "." ? &root.GetTransform() : root.GetTransform().Find(ref.path);
    if (!target) log::Error("[ObjectTreeBuilder::Build] '{0}': no object at '{1}' under '{2}'", _source, ref.path, root.Name());
    ref.assign(target ? target->GetGameObject() : nullptr);
  }
  references.clear();
}

}  // namespace engine
