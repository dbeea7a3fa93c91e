#pragma once
// The unqualified class name of a type, for log lines like "[CarController::Awake]".
#include <string>
#include <typeinfo>

namespace engine {

std::string ClassNameOf(const std::type_info& type);

template <class T>
const std::string& ClassName() {
  static const std::string name = ClassNameOf(typeid(T));
  return name;
}

}  // namespace engine
