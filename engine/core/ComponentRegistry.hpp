/*
 * Lets component classes register under their type name and be created from that name later. The
 * macro defines a static constant whose initialiser calls Register with a factory, so registering
 * needs no central list.
 */
#pragma once
// Component classes by type name, so templates and scenes can name them.
// In the class's .cpp:  STREETLINE_COMPONENT(CarController);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  static bool Register(std::string name, std::type_index type, Factory factory);
  static std::shared_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::string NameOf(const Component& component);
};

}  // namespace engine

// Two levels are needed so that __LINE__ expands to its number before pasting; ## alone would
// paste the word itself.
#define STREETLINE_COMPONENT_CONCAT2(a, b) a##b
#define STREETLINE_COMPONENT_CONCAT(a, b) STREETLINE_COMPONENT_CONCAT2(a, b)
// The name is the argument as written, so a namespace qualifier would become part of it.
#define STREETLINE_COMPONENT(Type)                                                                   \
  [[maybe_unused]] static const bool STREETLINE_COMPONENT_CONCAT(kRegistered_, __LINE__) =           \
      ::engine::ComponentRegistry::Register(#Type, std::type_index(typeid(Type)),                    \
                                            [] { return std::static_pointer_cast<::engine::Component>( \
                                                     std::make_shared<Type>()); })
