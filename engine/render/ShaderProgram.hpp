#pragma once
// A linked GLSL program with cached uniform locations.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Logs the compiler's message and returns false on failure. `defines`
  // (lines of "#define NAME VALUE") go right after each source's #version line:
  // software GL runs both sides of a branch, so variants are chosen when compiling.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string_view defines = {});
  void Use() const;
  bool IsValid() const { return _program != 0; }

  int Location(const std::string& uniform) const;
  void Set(int location, int v) const;
  void Set(int location, float v) const;
  void Set(int location, const glm::vec2& v) const;
  void Set(int location, const glm::vec3& v) const;
  void Set(int location, const glm::vec4& v) const;
  void Set(int location, const glm::mat3& v) const;
  void Set(int location, const glm::mat4& v) const;
  template <class T>
  void Set(const std::string& uniform, const T& v) const {
    Set(Location(uniform), v);
  }

 private:
  std::uint32_t _program = 0;
  std::uint32_t _generation = 0;
  mutable std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
