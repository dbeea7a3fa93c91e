/*
 * Collects static meshes with Add, merges them in Build and draws the result with Submit. Opaque
 * entries are grouped by look, ground cell and shadow flag, then appended into shared meshes;
 * transparent ones move to a separate list and are drawn singly with their own matrix. Build
 * empties the pending list, so rebuilding after a lost context means adding the sources again.
 */
#include "engine/render/StaticBatch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// Past this a batch starts a new mesh, to keep uploads and culling granular.
constexpr std::size_t kMaxBatchVertices = 1 << 18;

// Everything about a material except its colours.
auto LookKey(const Material& m) {
  return std::make_tuple(m.MainTexture.get(), m.Emission.r, m.Emission.g, m.Emission.b, m.EmissionIntensity,
                         m.Smoothness, static_cast<int>(m.Mode), m.DoubleSided, m.SoftParticle);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void StaticBatch::Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                      const glm::mat4& model, std::size_t submesh, bool castShadows) {
  // Entries without a mesh or material are dropped here, which lets Build and Submit dereference
  // both unchecked.
  if (!mesh || !material) return;
  _pending.push_back({std::move(mesh), std::move(material), model, submesh, castShadows});
}

void StaticBatch::Build() {
  using Key = std::tuple<decltype(LookKey(Material{})), int, int, bool>;
  std::map<Key, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    const Entry& e = _pending[i];
    if (e.Surface->IsTransparent()) {
      _loose.push_back(e);
      continue;
    }
    const glm::vec3 centre = e.MeshData->GetBounds().Transformed(e.Model).Center();
    // floor keeps cells equal in size across zero: with 80 wide cells, x = -10 falls in cell -1,
    // where a plain cast would put it in cell 0.
    const int cx = static_cast<int>(std::floor(centre.x / _cellSize));
    const int cz = static_cast<int>(std::floor(centre.z / _cellSize));
    groups[Key{LookKey(*e.Surface), cx, cz, e.CastShadows}].push_back(i);
  }
  for (const auto& [key, members] : groups) {
    const Entry& first = _pending[members.front()];
    auto material = std::make_shared<Material>(*first.Surface);
    // Albedo times tint goes into the vertices through Append, so the shared material must be
    // white or the colour would be applied twice.
    material->Albedo = Color::White();
    material->Tint = Color::White();
    Batch batch{std::make_shared<Mesh>(), material, first.CastShadows};
    // Uploaded as soon as merged, so only one merged copy is ever on the CPU.
    auto finish = [&] {
      batch.MeshData->UploadAndFreeArrays();
      _batches.push_back(batch);
    };
    for (std::size_t i : members) {
      const Entry& e = _pending[i];
      // Tested before appending, so a batch may pass 262144 vertices by the last mesh added, and
      // no source mesh is split.
      if (batch.MeshData->Vertices().size() > kMaxBatchVertices) {
        finish();
        batch.MeshData = std::make_shared<Mesh>();
      }
      batch.MeshData->Append(*e.MeshData, e.Model, Multiply(e.Surface->Albedo, e.Surface->Tint), e.Submesh);
    }
    finish();
  }
  _pending.clear();
}

bool StaticBatch::NeedsRebuild() const {
  return std::any_of(_batches.begin(), _batches.end(), [](const Batch& b) { return b.MeshData->NeedsRebuild(); });
}

void StaticBatch::Clear() {
  _pending.clear();
  _batches.clear();
  _loose.clear();
}

void StaticBatch::Submit(Renderer& renderer) const {
  // The model matrices were already handed to Append, so merged meshes are drawn with the
  // identity.
  for (const Batch& b : _batches) renderer.Submit(*b.MeshData, *b.Surface, glm::mat4(1.0f), 0, b.CastShadows);
  for (const Entry& e : _loose) renderer.Submit(*e.MeshData, *e.Surface, e.Model, e.Submesh, e.CastShadows);
}

}  // namespace engine
