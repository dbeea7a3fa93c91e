/*
 * Turns a compiler's type name into a bare class name, falling back to the raw name if demangling
 * fails.
 */
#include "engine/core/TypeName.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments and namespaces: "game::Foo<int>" -> "Foo".
  if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  // Arguments must go first: in "a::Foo<b::Bar>" rfind would otherwise stop inside them.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace engine
