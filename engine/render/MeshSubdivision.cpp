/*
 * Cuts every valid triangle into a grid of smaller ones, submesh by submesh, into a new mesh. Each
 * source triangle gets its own block of vertices, so neighbours share none in the result. The
 * source mesh is only read.
 */
#include "engine/render/MeshSubdivision.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Mesh> Subdivided(const Mesh& mesh, float maxEdge, int maxSplits) {
  auto out = std::make_shared<Mesh>();
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& c = mesh.Colors();
  const auto& uv = mesh.Uvs();
  const auto& idx = mesh.Indices();
  // An attribute array that does not match the positions is left empty in the result.
  const bool hasN = n.size() == v.size(), hasC = c.size() == v.size(), hasUv = uv.size() == v.size();
  auto& ov = out->EditVertices();
  auto& on = out->EditNormals();
  auto& oc = out->EditColors();
  auto& ouv = out->EditUvs();
  auto& oi = out->EditIndices();
  std::vector<Submesh> submeshes;
  for (std::size_t s = 0; s < mesh.SubmeshCount(); ++s) {
    const Submesh range = mesh.GetSubmesh(s);
    Submesh made{static_cast<std::uint32_t>(oi.size()), 0};
    for (std::size_t t = range.First; t + 3 <= std::size_t(range.First) + range.Count && t + 3 <= idx.size(); t += 3) {
      const std::uint32_t a = idx[t], b = idx[t + 1], d = idx[t + 2];
      if (a >= v.size() || b >= v.size() || d >= v.size()) continue;
      const float longest = std::max({glm::length(v[b] - v[a]), glm::length(v[d] - v[b]), glm::length(v[a] - v[d])});
      // A longest edge of 2.5 with `maxEdge` 1 gives 3 splits: 10 vertices and 9 triangles. A
      // `maxEdge` of zero or less keeps the triangle whole.
      const int splits = maxEdge > 0 ? std::clamp(int(std::ceil(longest / maxEdge)), 1, std::max(maxSplits, 1)) : 1;
      // Barycentric grid: row i, column j, with i + j <= splits.
      const auto base = static_cast<std::uint32_t>(ov.size());
      // Each row is one vertex shorter than the last: with 2 splits, rows 0, 1 and 2 start at 0, 3
      // and 5.
      auto at = [&](int i, int j) {
        return base + static_cast<std::uint32_t>(i * (splits + 1) - i * (i - 1) / 2 + j);
      };
      for (int i = 0; i <= splits; ++i)
        for (int j = 0; j <= splits - i; ++j) {
          const float wb = float(i) / float(splits), wd = float(j) / float(splits), wa = 1 - wb - wd;
          ov.push_back(v[a] * wa + v[b] * wb + v[d] * wd);
          // The tiny offset avoids normalizing a zero vector where opposed normals cancel exactly.
          if (hasN) on.push_back(glm::normalize(n[a] * wa + n[b] * wb + n[d] * wd + glm::vec3(1e-9f)));
          if (hasC)
            oc.push_back({c[a].r * wa + c[b].r * wb + c[d].r * wd, c[a].g * wa + c[b].g * wb + c[d].g * wd,
                          c[a].b * wa + c[b].b * wb + c[d].b * wd, c[a].a * wa + c[b].a * wb + c[d].a * wd});
          if (hasUv) ouv.push_back(uv[a] * wa + uv[b] * wb + uv[d] * wd);
        }
      for (int i = 0; i < splits; ++i)
        for (int j = 0; j < splits - i; ++j) {
          oi.insert(oi.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
          // The inverted triangle between two upright ones; the last cell of a row has none.
          if (j + 1 < splits - i) oi.insert(oi.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    // Counted from the output, so skipped triangles leave no gap in the range.
    made.Count = static_cast<std::uint32_t>(oi.size()) - made.First;
    submeshes.push_back(made);
  }
  out->SetSubmeshes(std::move(submeshes));
  return out;
}

}  // namespace engine
