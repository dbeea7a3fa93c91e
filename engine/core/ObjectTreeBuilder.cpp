/*
 * Builds GameObjects from a parsed JSON tree. BuildNode creates an object, plain or from a
 * template, ApplyNode lays the node's members over it and recurses into the children, and
 * ApplyComponent finds or adds each component and loads its fields. References between objects are
 * only collected on the way, because their targets may not exist yet; Resolve assigns them once
 * the tree is complete. Activation stays suspended until then. Faulty entries are logged with
 * their place, mostly without stopping the rest, and Origin travels along so that errors name the
 * file the node came from.
 */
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

// Tied to a scope, so activation resumes on every way out, exceptions included.
struct ActivationPause {
  ActivationPause() { Runtime::Get().SuspendActivation(); }
  ~ActivationPause() { Runtime::Get().ResumeActivation(); }
};

// The members of a tree node besides its transform, components and children.
struct NodeFields {
  // When empty, the node describes a plain object instead of a template instance.
  std::string templatePath;
  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  void Visit(Archive& a) {
    a.Field("template", templatePath);
    a.Field("name", name);
    a.Field("tag", tag);
    a.Field("layer", layer);
    a.Field("active", active);
  }
};

// The members a component entry has besides the component's own fields.
struct ComponentHeader {
  // Read ahead of the component's own fields, because the type decides which component will read
  // them.
  std::string type;
  bool enabled = true;
  void Visit(Archive& a) {
    a.Field("type", type);
    a.Field("enabled", enabled);
  }
};

}  // namespace

// The member `name` of `node` when it is a list; null when absent. Anything else is an error.
// The place is only worked out for the error: finding it walks the file's text.
const Json* ObjectTreeBuilder::ListMember(const Json& node, const char* name, const Origin& origin,
                                          const std::string& at) {
  const auto it = node.find(name);
  if (it == node.end()) return nullptr;
  // Points into `node`, so it is valid only as long as the node is.
  if (it->is_array()) return &*it;
  log::Error("[ObjectTreeBuilder::Build] {0}: '{1}' must be a list", Where(origin, at), name);
  return nullptr;
}

std::string ObjectTreeBuilder::Where(const Origin& origin, const std::string& at) {
  std::string text;
  // Template trees are kept without their text, so the file is read again here. If that fails, the
  // text held in the origin is used.
  if (origin.textOnDisk && Resources::ReadText(origin.source, text)) return json::PlaceOf(origin.source, text, at);
  return json::PlaceOf(origin.source, origin.text, at);
}

GameObject* ObjectTreeBuilder::Build(const Json& node, Transform* parent, const std::string& at) {
  GameObject* root = nullptr;
  {
    // The inner block ends this pause before ActivationSuspended is asked below. Otherwise the
    // build would see its own pause and never wake the tree.
    ActivationPause pause;
    std::vector<PendingReference> references;
    root = BuildNode(node, _origin, at, parent, references, 0);
    if (root) Resolve(*root, references);
  }
  // If activation is still suspended by someone else, the tree is left asleep here.
  if (root && !Runtime::Get().ActivationSuspended()) root->ActivateLoadedTree();
  return root;
}

GameObject* ObjectTreeBuilder::BuildNode(const Json& node, const Origin& origin, const std::string& at,
                                         Transform* parent, std::vector<PendingReference>& references,
                                         int templateDepth) {
  if (!node.is_object()) {
    log::Error("[ObjectTreeBuilder::Build] {0}: an object entry must be a JSON object", Where(origin, at));
    // Null ends the build for a root. For a child, ApplyNode ignores the result and goes on with
    // its siblings.
    return nullptr;
  }
  NodeFields fields;
  // Set before reading, so it remains when the node has no name.
  fields.name = "GameObject";
  JsonReader reader(node, nullptr, at);
  reader.Root(fields);
  // A member of the wrong type keeps its default; the object still loads.
  if (reader.Failed()) log::Error("[ObjectTreeBuilder::Build] {0}: {1}", Where(origin, reader.FailedAt()), reader.Error());
  GameObject* object = nullptr;
  if (!fields.templatePath.empty()) {
    // Counts templates within templates, not children. Build starts at 0 and each template's tree
    // is built one deeper, so 16 levels load and the 17th is refused. Without the limit, a
    // template that includes itself would recurse without end.
    if (templateDepth >= kMaxTemplateDepth) {
      log::Error("[ObjectTreeBuilder::Build] {0}: templates nested deeper than {1} levels at '{2}'", Where(origin, at),
                 kMaxTemplateDepth, fields.templatePath);
      return nullptr;
    }
    const TemplateFile* file = TemplateCache::Get(fields.templatePath);
    if (!file) {
      log::Error("[ObjectTreeBuilder::Build] {0}: template '{1}' not found", Where(origin, at), fields.templatePath);
      return nullptr;
    }
    // The nested template resolves its own references against its own root.
    std::vector<PendingReference> own;
    // The template's tree is the root of its own file, hence the empty pointer and a new Origin.
    object = BuildNode(file->tree, Origin{file->file, {}, true}, {}, parent, own, templateDepth + 1);
    if (!object) return nullptr;
    // Runs before ApplyNode, so names and children that this node adds can't change what the
    // template's paths find.
    Resolve(*object, own);
  } else {
    object = _scene.CreateObject(fields.name, parent);
  }
  ApplyNode(node, origin, at, *object, references, templateDepth);
  return object;
}

void ObjectTreeBuilder::ApplyNode(const Json& node, const Origin& origin, const std::string& at, GameObject& object,
                                  std::vector<PendingReference>& references, int templateDepth) {
  // Members the node leaves out keep what a template gave the object.
  NodeFields fields{{}, object.Name(), object.Tag(), object.Layer(), object.ActiveSelf()};
  // BuildNode has already read these members and logged any failure, so this reader's errors are
  // not reported a second time.
  JsonReader reader(node, nullptr, at);
  reader.Root(fields);
  object.SetName(fields.name);
  object.SetLayer(fields.layer);
  object.SetTag(fields.tag);
  // The fields above are written back unchanged when absent; the active state is touched only when
  // the node gives it.
  if (reader.Has("active")) object.SetActive(fields.active);

  Transform& t = object.GetTransform();
  // Starts from the current transform, so a node with only "position" keeps the template's
  // rotation and scale.
  LocalPose pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  JsonReader poseReader(node, nullptr, at);
  poseReader.Root(pose);
  if (poseReader.Failed())
    log::Error("[ObjectTreeBuilder::Build] {0}: {1}: {2}", Where(origin, poseReader.FailedAt()), object.Name(),
               poseReader.Error());
  t.SetLocalPosition(pose.position);
  t.SetLocalRotation(pose.rotation);
  t.SetLocalScale(pose.scale);

  if (const Json* list = ListMember(node, "components", origin, at)) {
    for (std::size_t i = 0; i < list->size(); ++i)
      ApplyComponent((*list)[i], origin, at + "/components/" + std::to_string(i), object, references);
  }
  if (const Json* children = ListMember(node, "children", origin, at)) {
    // Children share the reference list, so their paths are resolved from the same root as their
    // parent's.
    for (std::size_t i = 0; i < children->size(); ++i)
      BuildNode((*children)[i], origin, at + "/children/" + std::to_string(i), &object.GetTransform(), references,
                templateDepth);
  }
}

void ObjectTreeBuilder::ApplyComponent(const Json& entry, const Origin& origin, const std::string& at,
                                       GameObject& object, std::vector<PendingReference>& references) {
  if (!entry.is_object()) {
    log::Error("[ObjectTreeBuilder::Build] {0}: {1}: a component entry must be a JSON object", Where(origin, at),
               object.Name());
    return;
  }
  ComponentHeader header;
  JsonReader headerReader(entry, nullptr, at);
  headerReader.Root(header);
  // With a faulty header the type is in doubt, so the whole entry is skipped, while a faulty node
  // member merely keeps its default.
  if (headerReader.Failed()) {
    log::Error("[ObjectTreeBuilder::Build] {0}: {1}: {2}", Where(origin, headerReader.FailedAt()), object.Name(),
               headerReader.Error());
    return;
  }
  // The search also sees components added by earlier entries, so two entries of one type in a list
  // both set the same component.
  Component* component = nullptr;
  // A template instance overrides the fields of a component it already has.
  for (const auto& existing : object.Components())
    if (existing->TypeName() == header.type) component = existing.get();
  if (!component) {
    auto made = ComponentRegistry::Create(header.type);
    if (!made) {
      log::Error("[ObjectTreeBuilder::Build] {0}: {1}: unknown component type '{2}'", Where(origin, at), object.Name(),
                 header.type);
      return;
    }
    component = object.Attach(std::move(made));
  }
  // Left out, the component keeps the state it had from its template or its creation.
  if (headerReader.Has("enabled")) component->SetEnabled(header.enabled);
  // Only this reader gets the reference list, so references in component fields wait there for
  // Resolve.
  JsonReader reader(entry, &references, at);
  component->Visit(reader);
  if (reader.Failed())
    log::Error("[ObjectTreeBuilder::Build] {0}: {1}.{2}: {3}", Where(origin, reader.FailedAt()), object.Name(),
               header.type, reader.Error());
  // Catches misspelt fields. "type" and "enabled" were read by headerReader, so this reader still
  // counts them as unread.
  for (const std::string& member : reader.UnreadMembers()) {
    if (member != "type" && member != "enabled")
      log::Warning("[ObjectTreeBuilder::Build] {0}: {1}.{2}: no field '{3}'", Where(origin, at), object.Name(),
                   header.type, member);
  }
}

void ObjectTreeBuilder::Resolve(GameObject& root, std::vector<PendingReference>& references) {
  for (auto& ref : references) {
    // "." stands for the root itself; other paths are searched from it.
    Transform* target = ref.path == "." ? &root.GetTransform() : root.GetTransform().Find(ref.path);
    if (!target)
      log::Error("[ObjectTreeBuilder::Build] '{0}': no object at '{1}' under '{2}'", _origin.source, ref.path,
                 root.Name());
    // Also called when nothing was found, so the field is set to null.
    ref.assign(target ? target->GetGameObject() : nullptr);
  }
  references.clear();
}

}  // namespace engine
