#pragma once
#include <vector>

#include <glm/geometric.hpp>

namespace engine {

template <class PartOf>
std::vector<std::shared_ptr<Mesh>> SplitByTriangles(const Mesh& mesh, std::size_t parts, PartOf partOf) {
  std::vector<std::shared_ptr<Mesh>> out;
  std::vector<std::vector<Submesh>> ranges(parts);
  for (std::size_t p = 0; p < parts; ++p) out.push_back(std::make_shared<Mesh>());
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& c = mesh.Colors();
  const auto& uv = mesh.Uvs();
  const auto& idx = mesh.Indices();
  for (std::size_t s = 0; s < mesh.SubmeshCount(); ++s) {
    for (std::size_t p = 0; p < parts; ++p)
      ranges[p].push_back({static_cast<std::uint32_t>(out[p]->Indices().size()), 0});
    const Submesh range = mesh.GetSubmesh(s);
    for (std::size_t t = range.First; t + 3 <= std::size_t(range.First) + range.Count && t + 3 <= idx.size(); t += 3) {
      const std::uint32_t corner[3] = {idx[t], idx[t + 1], idx[t + 2]};
      if (corner[0] >= v.size() || corner[1] >= v.size() || corner[2] >= v.size()) continue;
      const glm::vec3 centroid = (v[corner[0]] + v[corner[1]] + v[corner[2]]) / 3.0f;
      glm::vec3 face = glm::cross(v[corner[1]] - v[corner[0]], v[corner[2]] - v[corner[0]]);
      face = glm::length(face) > 1e-12f ? glm::normalize(face) : glm::vec3(0, 1, 0);
      const std::size_t p = static_cast<std::size_t>(partOf(centroid, face, s));
      if (p >= parts) continue;
      Mesh& target = *out[p];
      for (std::uint32_t k : corner) {
        target.EditIndices().push_back(static_cast<std::uint32_t>(target.Vertices().size()));
        target.EditVertices().push_back(v[k]);
        if (n.size() == v.size()) target.EditNormals().push_back(n[k]);
        if (c.size() == v.size()) target.EditColors().push_back(c[k]);
        if (uv.size() == v.size()) target.EditUvs().push_back(uv[k]);
      }
      ranges[p].back().Count += 3;
    }
  }
  for (std::size_t p = 0; p < parts; ++p) out[p]->SetSubmeshes(std::move(ranges[p]));
  return out;
}

}  // namespace engine
