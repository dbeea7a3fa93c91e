/*
 * Keeps two maps filled by registration: name to factory for creating components, and C++ type to
 * name for the reverse lookup.
 */
#include "engine/core/ComponentRegistry.hpp"

#include <map>
#include <unordered_map>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> names;
};

Registry& Get() {
  // Built on first use, so registrations that run during static initialisation of other source
  // files find it ready in whatever order they come.
  static Registry registry;
  return registry;
}

}  // namespace

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
  Registry& r = Get();
  // Copies the name before the next line moves it. The first entry wins in both maps; a false
  // result means the name was taken.
  r.names.emplace(type, name);
  return r.byName.emplace(std::move(name), std::move(factory)).second;
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Get().byName.find(name) != Get().byName.end(); }

std::string ComponentRegistry::NameOf(const Component& component) {
  Registry& r = Get();
  auto it = r.names.find(std::type_index(typeid(component)));
  return it == r.names.end() ? std::string() : it->second;
}

}  // namespace engine
