#include "engine/render/Mesh.hpp"

#include <epoxy/gl.h>

#include "engine/render/GlContext.hpp"

namespace engine {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2
}  // namespace

Mesh::~Mesh() { Release(); }

Mesh::Mesh(const Mesh& other)
    : _vertices(other._vertices), _normals(other._normals), _colors(other._colors), _uvs(other._uvs),
      _indices(other._indices), _submeshes(other._submeshes), _dynamic(other._dynamic) {}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _colors.clear();
  _uvs.clear();
  _indices.clear();
  _submeshes.clear();
  MarkChanged();
}

Submesh Mesh::GetSubmesh(std::size_t i) const {
  if (_submeshes.empty()) return {0, static_cast<std::uint32_t>(_indices.size())};
  if (i >= _submeshes.size()) return {};
  return _submeshes[i];
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0));
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const auto a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
    if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
    const glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  _normals = std::move(normals);
  MarkChanged();
}

const Bounds& Mesh::GetBounds() const {
  if (_boundsDirty) {
    _bounds = Bounds{};
    for (const auto& v : _vertices) _bounds.Encapsulate(v);
    _boundsDirty = false;
  }
  return _bounds;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, Color tint, std::size_t submesh) {
  const Submesh range = other.GetSubmesh(submesh);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // Only the vertices the range uses, remapped.
  std::vector<std::uint32_t> remap(other._vertices.size(), UINT32_MAX);
  const std::size_t end = std::min<std::size_t>(range.First + range.Count, other._indices.size());
  // Pad optional arrays so they stay parallel to the vertices.
  _normals.resize(_vertices.size(), glm::vec3(0, 1, 0));
  _colors.resize(_vertices.size(), Color::White());
  _uvs.resize(_vertices.size(), glm::vec2(0));
  for (std::size_t i = range.First; i < end; ++i) {
    const std::uint32_t src = other._indices[i];
    if (src >= other._vertices.size()) continue;
    if (remap[src] == UINT32_MAX) {
      remap[src] = static_cast<std::uint32_t>(_vertices.size());
      _vertices.push_back(glm::vec3(m * glm::vec4(other._vertices[src], 1.0f)));
      const glm::vec3 n = src < other._normals.size() ? other._normals[src] : glm::vec3(0, 1, 0);
      _normals.push_back(glm::normalize(normalMatrix * n));
      const Color c = src < other._colors.size() ? other._colors[src] : Color::White();
      _colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
      _uvs.push_back(src < other._uvs.size() ? other._uvs[src] : glm::vec2(0));
    }
    _indices.push_back(remap[src]);
  }
  MarkChanged();
}

void Mesh::Release() const {
  if (_vao != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ebo);
  }
  _vao = _vbo = _ebo = 0;
  _vboCapacity = _eboCapacity = 0;
}

void Mesh::Upload() const {
  _dirty = false;
  _broken = false;
  for (const std::uint32_t i : _indices) {
    if (i >= _vertices.size()) {
      _broken = true;
      return;
    }
  }
  if (_vao == 0 || _generation != gl::ContextGeneration()) {
    if (_generation != gl::ContextGeneration()) _vao = 0;  // names of a dead context
    _vboCapacity = _eboCapacity = 0;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    _generation = gl::ContextGeneration();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
  } else {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  }

  std::vector<float> data(_vertices.size() * kFloatsPerVertex);
  for (std::size_t i = 0; i < _vertices.size(); ++i) {
    float* d = &data[i * kFloatsPerVertex];
    const glm::vec3 n = i < _normals.size() ? _normals[i] : glm::vec3(0, 1, 0);
    const Color c = i < _colors.size() ? _colors[i] : Color::White();
    const glm::vec2 uv = i < _uvs.size() ? _uvs[i] : glm::vec2(0);
    d[0] = _vertices[i].x, d[1] = _vertices[i].y, d[2] = _vertices[i].z;
    d[3] = n.x, d[4] = n.y, d[5] = n.z;
    d[6] = c.r, d[7] = c.g, d[8] = c.b, d[9] = c.a;
    d[10] = uv.x, d[11] = uv.y;
  }
  const GLenum usage = _dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  const std::size_t vboBytes = data.size() * sizeof(float);
  const std::size_t eboBytes = _indices.size() * sizeof(std::uint32_t);
  // Grow-only buffers so per-frame rewrites of dynamic meshes do not reallocate.
  if (vboBytes > _vboCapacity || !_dynamic) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), data.data(), usage);
    _vboCapacity = vboBytes;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vboBytes), data.data());
  }
  if (eboBytes > _eboCapacity || !_dynamic) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboBytes), _indices.data(), usage);
    _eboCapacity = eboBytes;
  } else {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(eboBytes), _indices.data());
  }
}

bool Mesh::NeedsRebuild() const {
  return _cpuDropped && (_vao == 0 || !gl::ContextAlive() || _generation != gl::ContextGeneration());
}

bool Mesh::UploadAndFreeArrays() {
  if (_cpuDropped) return !NeedsRebuild();
  if (!Bind()) return false;
  GetBounds();
  if (_submeshes.empty()) _submeshes.push_back({0, static_cast<std::uint32_t>(_indices.size())});
  // swap, not clear: clear keeps the capacity.
  std::vector<glm::vec3>().swap(_vertices);
  std::vector<glm::vec3>().swap(_normals);
  std::vector<Color>().swap(_colors);
  std::vector<glm::vec2>().swap(_uvs);
  std::vector<std::uint32_t>().swap(_indices);
  _cpuDropped = true;
  return true;
}

bool Mesh::Bind() const {
  if (_cpuDropped) {
    if (NeedsRebuild()) return false;
    glBindVertexArray(_vao);
    return true;
  }
  if (_vertices.empty() || _indices.empty()) return false;
  if (_dirty || _vao == 0 || _generation != gl::ContextGeneration()) {
    Upload();
    return !_broken;
  }
  if (_broken) return false;
  glBindVertexArray(_vao);
  return true;
}

}  // namespace engine
