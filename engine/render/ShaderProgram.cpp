/*
 * Compiles a vertex and a fragment source with the same defines, links them, and keeps the GL
 * program together with the context generation it was made in. Build has to succeed before the
 * other calls are useful, and Use must come before Set, because glUniform writes to whichever
 * program is bound. Uniform names are looked up in GL once and then served from a cache.
 */
#include "engine/render/ShaderProgram.hpp"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum type, std::string_view source, std::string_view defines) {
  const GLuint shader = glCreateShader(type);
  // The #version line must stay first.
  const std::size_t lineEnd = source.find('\n');
  const std::size_t split = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
  std::string text(source.substr(0, split));
  // Without this newline the first define would run on from a #version line that has no line end.
  if (split == source.size() && !defines.empty()) text += '\n';
  text.append(defines);
  text.append(source.substr(split));
  const char* data = text.data();
  const GLint length = static_cast<GLint>(text.size());
  glShaderSource(shader, 1, &data, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
    log::Error("[ShaderProgram::Build] {0} {1} shader: {2}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
               message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// A GL name means something only in the context that made it. After a context change the same
// number may belong to another program, so the generation must match before deleting.
ShaderProgram::~ShaderProgram() {
  if (_program != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) glDeleteProgram(_program);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                          std::string_view defines) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute bindings take effect at link time, so they must come before glLinkProgram. The
  // numbers agree with the layout locations in the surface vertex shader.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aColor");
  glBindAttribLocation(program, 3, "aUv");
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(program, sizeof(message), nullptr, message);
    log::Error("[ShaderProgram::Build] {0} link: {1}", name, message);
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  _generation = gl::ContextGeneration();
  _locations.clear();
  return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

// A name that is not an active uniform gives -1, which is cached as well. GL ignores writes to -1,
// so setting a uniform that a variant compiled away does nothing.
int ShaderProgram::Location(const std::string& uniform) const {
  auto it = _locations.find(uniform);
  if (it != _locations.end()) return it->second;
  const int location = glGetUniformLocation(_program, uniform.c_str());
  _locations.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(int location, int v) const { glUniform1i(location, v); }
void ShaderProgram::Set(int location, float v) const { glUniform1f(location, v); }
void ShaderProgram::Set(int location, const glm::vec2& v) const { glUniform2fv(location, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int location, const glm::vec3& v) const { glUniform3fv(location, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int location, const glm::vec4& v) const { glUniform4fv(location, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int location, const glm::mat3& v) const {
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const glm::mat4& v) const {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
