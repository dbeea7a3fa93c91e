#pragma once
// Triangles with per-vertex position, normal, colour and UV, kept on the CPU so
// game code can edit them (damage deforms vertices); the GPU copy is refreshed
// on the next draw after any edit. Submeshes select index ranges for the
// materials of a renderer. Front faces: outward normal = cross(b - a, c - a)
// for a triangle (a, b, c), i.e. clockwise seen from outside (left-handed world).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

struct Submesh {
  std::uint32_t First = 0;  // first index
  std::uint32_t Count = 0;  // number of indices
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<glm::vec3>& Normals() const { return _normals; }
  const std::vector<Color>& Colors() const { return _colors; }
  const std::vector<glm::vec2>& Uvs() const { return _uvs; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }

  // Editing any array marks the mesh for upload. Missing normals, colours or
  // UVs are filled with up, white and zero at upload.
  std::vector<glm::vec3>& EditVertices() { return Touch(_vertices); }
  std::vector<glm::vec3>& EditNormals() { return Touch(_normals); }
  std::vector<Color>& EditColors() { return Touch(_colors); }
  std::vector<glm::vec2>& EditUvs() { return Touch(_uvs); }
  std::vector<std::uint32_t>& EditIndices() { return Touch(_indices); }
  void MarkChanged() {
    _dirty = true;
    _boundsDirty = true;
    _cpuDropped = false;
  }
  void Clear();

  // Index ranges; none means one submesh over all indices.
  void SetSubmeshes(std::vector<Submesh> submeshes) { _submeshes = std::move(submeshes); }
  std::size_t SubmeshCount() const { return _submeshes.empty() ? 1 : _submeshes.size(); }
  Submesh GetSubmesh(std::size_t i) const;

  // Smooth normals from the triangles (shared vertices average their faces).
  void RecalculateNormals();
  const Bounds& GetBounds() const;

  // Meshes rewritten every frame (particles, trails) use a streaming buffer
  // and keep float attributes; the others pack normals and colours for the GPU.
  void SetDynamic(bool dynamic) { _dynamic = dynamic; }

  // Appends another mesh's triangles transformed by `m`, colours multiplied by `tint`.
  void Append(const Mesh& other, const glm::mat4& m, Color tint, std::size_t submesh);

  // Binds the vertex array, uploading first if needed. Needs a current context.
  // False when there is nothing to draw.
  bool Bind() const;
  // Draws an index range of the mesh Bind() bound.
  void DrawRange(const Submesh& range) const;

  // For meshes only the GPU reads (merged static geometry): uploads now and
  // frees the arrays, keeping bounds and index ranges. Needs a current
  // context. False when there is nothing to draw.
  bool UploadAndFreeArrays();
  // Its arrays are gone and its GPU copy died with its context: its owner
  // must build it again.
  bool NeedsRebuild() const;

 private:
  template <class V>
  V& Touch(V& v) {
    MarkChanged();
    return v;
  }
  void Upload() const;
  void Release() const;

  std::vector<glm::vec3> _vertices, _normals;
  std::vector<Color> _colors;
  std::vector<glm::vec2> _uvs;
  std::vector<std::uint32_t> _indices;
  std::vector<Submesh> _submeshes;
  bool _dynamic = false;
  bool _cpuDropped = false;  // after UploadAndFreeArrays

  mutable Bounds _bounds;
  mutable bool _boundsDirty = true;
  mutable bool _dirty = true;
  mutable bool _broken = false;  // an index past the vertices: never drawn
  mutable bool _packed = false;  // the vertex layout its buffer holds
  mutable bool _shortIndices = false;
  mutable std::uint32_t _vao = 0, _vbo = 0, _ebo = 0;
  mutable std::uint32_t _generation = 0;
  mutable std::size_t _vboCapacity = 0, _eboCapacity = 0;
};

}  // namespace engine
