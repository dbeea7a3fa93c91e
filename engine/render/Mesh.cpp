/*
 * Keeps geometry in CPU arrays and copies it to GL buffers when it is first bound or has changed.
 * Bind decides whether Upload must run, and DrawRange then draws from the bound vertex array, so
 * Bind has to succeed first. Static meshes use a packed vertex format and dynamic ones plain
 * floats. GL names count only for the context generation they were made in. UploadAndFreeArrays
 * gives up the CPU copy, after which a lost context means the mesh must be filled again.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/GlContext.hpp"

namespace engine {
namespace {

// Meshes that stand still: 28 bytes a vertex. Uvs stay floats: the city's
// texture repeats run past what half floats hold to the texel.
struct PackedVertex {
  float position[3];
  std::uint32_t normal;  // GL_INT_2_10_10_10_REV, read normalised
  std::uint8_t color[4];  // read normalised
  float uv[2];
};
// The attribute stride is taken from sizeof, so padding would waste memory in each vertex.
static_assert(sizeof(PackedVertex) == 28);

// Particles and ribbons carry corner offsets, sizes and signed widths in
// their normal and uv, so they keep floats.
struct FloatVertex {
  float position[3], normal[3], color[4], uv[2];
};
static_assert(sizeof(FloatVertex) == 48);

// Each component becomes a signed 10-bit number: 1 gives 511, and -1 gives -511, which the mask
// keeps as 513 in two's complement. The top two bits stay 0.
std::uint32_t PackNormal(const glm::vec3& n) {
  auto bits = [](float c) {
    const auto v = static_cast<std::int32_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f));
    return static_cast<std::uint32_t>(v) & 0x3ffu;
  };
  return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

std::uint8_t PackUnit(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

template <class V>
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalised, std::size_t offset) {
  glEnableVertexAttribArray(index);
  // With a vertex buffer bound, GL reads this pointer argument as a byte offset into that buffer.
  glVertexAttribPointer(index, size, type, normalised, sizeof(V), reinterpret_cast<void*>(offset));
}

// Lays out the bound vertex buffer for the shaders' four inputs.
void DescribeVertices(bool packed) {
  if (packed) {
    Attribute<PackedVertex>(0, 3, GL_FLOAT, GL_FALSE, offsetof(PackedVertex, position));
    // GL accepts this packed type only with a size of 4 (or GL_BGRA), although the normal uses
    // three components.
    Attribute<PackedVertex>(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, offsetof(PackedVertex, normal));
    Attribute<PackedVertex>(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(PackedVertex, color));
    Attribute<PackedVertex>(3, 2, GL_FLOAT, GL_FALSE, offsetof(PackedVertex, uv));
  } else {
    Attribute<FloatVertex>(0, 3, GL_FLOAT, GL_FALSE, offsetof(FloatVertex, position));
    Attribute<FloatVertex>(1, 3, GL_FLOAT, GL_FALSE, offsetof(FloatVertex, normal));
    Attribute<FloatVertex>(2, 4, GL_FLOAT, GL_FALSE, offsetof(FloatVertex, color));
    Attribute<FloatVertex>(3, 2, GL_FLOAT, GL_FALSE, offsetof(FloatVertex, uv));
  }
}

// One vertex per position, missing attributes filled with their defaults, in the format `make` builds.
template <class Vertex, class Make>
std::vector<Vertex> Vertices(const Mesh& mesh, Make make) {
  const auto& positions = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& colors = mesh.Colors();
  const auto& uvs = mesh.Uvs();
  std::vector<Vertex> out(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i)
    out[i] = make(positions[i], i < normals.size() ? normals[i] : glm::vec3(0, 1, 0),
                  i < colors.size() ? colors[i] : Color::White(), i < uvs.size() ? uvs[i] : glm::vec2(0));
  return out;
}

std::vector<PackedVertex> PackedVertices(const Mesh& mesh) {
  return Vertices<PackedVertex>(mesh, [](const glm::vec3& p, const glm::vec3& n, const Color& c, const glm::vec2& uv) {
    return PackedVertex{{p.x, p.y, p.z}, PackNormal(n), {PackUnit(c.r), PackUnit(c.g), PackUnit(c.b), PackUnit(c.a)}, {uv.x, uv.y}};
  });
}

std::vector<FloatVertex> FloatVertices(const Mesh& mesh) {
  return Vertices<FloatVertex>(mesh, [](const glm::vec3& p, const glm::vec3& n, const Color& c, const glm::vec2& uv) {
    return FloatVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
  });
}

// Grow-only for dynamic meshes, so per-frame rewrites do not reallocate.
template <class T>
void Store(GLenum target, const std::vector<T>& data, bool dynamic, std::size_t& capacity) {
  const std::size_t bytes = data.size() * sizeof(T);
  // A static mesh gets a new store of exactly its size each time. A dynamic one that once held
  // 4800 bytes takes a later 480 through glBufferSubData and keeps its capacity.
  if (bytes > capacity || !dynamic) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data.data(), dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    capacity = bytes;
  } else {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
  }
}

}  // namespace

Mesh::~Mesh() { Release(); }

// The GL names are left out, because two meshes holding the same names would both delete them. The
// copy makes its own buffers when bound.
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
  // A mesh without a submesh list counts as one range over all its indices.
  if (_submeshes.empty()) return {0, static_cast<std::uint32_t>(_indices.size())};
  if (i >= _submeshes.size()) return {};
  return _submeshes[i];
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0));
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const auto a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
    // A triangle with an index past the vertices is skipped instead of reading outside the array.
    if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
    // The cross product's length is twice the triangle's area, so large faces weigh more in a
    // shared vertex's normal.
    const glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // Vertices that no triangle uses, or whose faces cancel out, would divide by about zero; they
    // point up instead.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  _normals = std::move(normals);
  MarkChanged();
}

const Bounds& Mesh::GetBounds() const {
  // Computed on first request after a change, then kept. The kept box is also what answers once
  // the arrays have been freed.
  if (_boundsDirty) {
    _bounds = Bounds{};
    for (const auto& v : _vertices) _bounds.Encapsulate(v);
    _boundsDirty = false;
  }
  return _bounds;
}

// Adds one submesh of the other mesh, transformed and tinted, behind what is already here. This
// mesh's own submesh list is not extended, so a caller that uses one has to record the new range.
void Mesh::Append(const Mesh& other, const glm::mat4& m, Color tint, std::size_t submesh) {
  const Submesh range = other.GetSubmesh(submesh);
  // The inverse transpose keeps normals square to their surface under uneven scale: stretching x
  // by 2 takes (1, 1, 0) to (0.5, 1, 0) before normalising. The matrix must be invertible.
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
    // A vertex is copied at its first use and reused after that. Appending indices 5, 7, 5 to a
    // mesh of 10 vertices adds two vertices and writes 10, 11, 10.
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
  // In a newer context the same numbers may name other objects, so names from an older generation
  // are forgotten and not deleted.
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
  // An index past the vertices would let the GPU read outside the buffer, so one bad index stops
  // the whole upload.
  for (const std::uint32_t i : _indices) {
    if (i >= _vertices.size()) {
      _broken = true;
      return;
    }
  }
  const bool packed = !_dynamic;
  const bool fresh = _vao == 0 || _generation != gl::ContextGeneration();
  if (fresh) {
    // New buffers have no storage yet. A capacity left from an older context would send a dynamic
    // mesh to glBufferSubData on an empty buffer.
    _vboCapacity = _eboCapacity = 0;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    _generation = gl::ContextGeneration();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array remembers its index buffer, so the branch below need not bind it again. The
    // GL_ARRAY_BUFFER binding is not remembered.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  } else {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  }
  // The layout is stored in the vertex array, so it is described again only for a new one or when
  // the mesh has switched between static and dynamic.
  if (fresh || packed != _packed) {
    DescribeVertices(packed);
    _packed = packed;
  }
  if (packed)
    Store(GL_ARRAY_BUFFER, PackedVertices(*this), _dynamic, _vboCapacity);
  else
    Store(GL_ARRAY_BUFFER, FloatVertices(*this), _dynamic, _vboCapacity);
  // Most meshes have fewer than 65536 vertices: half the index memory.
  _shortIndices = _vertices.size() <= 0x10000;
  // With 65536 vertices the highest index is 65535, which still fits 16 bits.
  if (_shortIndices)
    Store(GL_ELEMENT_ARRAY_BUFFER, std::vector<std::uint16_t>(_indices.begin(), _indices.end()), _dynamic, _eboCapacity);
  else
    Store(GL_ELEMENT_ARRAY_BUFFER, _indices, _dynamic, _eboCapacity);
}

void Mesh::DrawRange(const Submesh& range) const {
  // GL wants the start in bytes: index 300 lies at 600 with short indices and at 1200 with long
  // ones.
  const std::uintptr_t offset = static_cast<std::uintptr_t>(range.First) * (_shortIndices ? 2 : 4);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), _shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(offset));
}

bool Mesh::NeedsRebuild() const {
  // True once the arrays are gone and the buffers cannot be used either, so the geometry has to be
  // supplied again.
  return _cpuDropped && (_vao == 0 || !gl::ContextAlive() || _generation != gl::ContextGeneration());
}

bool Mesh::UploadAndFreeArrays() {
  if (_cpuDropped) return !NeedsRebuild();
  if (!Bind()) return false;
  // The box and the full index range come from the arrays, so both are stored before those are
  // emptied.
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
  // Freed arrays are empty, so this case has to come before the emptiness test, which would refuse
  // a mesh that can still be drawn.
  if (_cpuDropped) {
    if (NeedsRebuild()) return false;
    glBindVertexArray(_vao);
    return true;
  }
  if (_vertices.empty() || _indices.empty()) return false;
  if (_dirty || _vao == 0 || _generation != gl::ContextGeneration()) {
    // A successful Upload leaves the vertex array bound, so no further bind is needed.
    Upload();
    return !_broken;
  }
  // After a failed index check the buffers may still hold earlier geometry, so the mesh is
  // refused.
  if (_broken) return false;
  glBindVertexArray(_vao);
  return true;
}

}  // namespace engine
