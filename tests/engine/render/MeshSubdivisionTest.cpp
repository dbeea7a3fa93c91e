/*
 * Cuts a 2 by 1 by 4 box into small triangles and checks that its surface survives: same area per
 * submesh, short edges, same facing. A second test sorts such triangles into parts through a
 * callback and accounts for the area that was dropped. Both tests measure surface with the same
 * helper, which works on a range of indices.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshSubdivision.hpp"

namespace {

// Sums half the cross product's length per triangle. The range counts indices, not triangles, so
// First must fall on a triangle's first index and Count be a multiple of 3.
float Area(const engine::Mesh& mesh, engine::Submesh range) {
  float area = 0;
  const auto& v = mesh.Vertices();
  const auto& i = mesh.Indices();
  for (std::uint32_t t = range.First; t < range.First + range.Count; t += 3)
    area += 0.5f * glm::length(glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]));
  return area;
}

TEST(MeshSubdivisionTest, KeepsShapeSubmeshesAndFacingWithShortEdges) {
  auto box = engine::MeshFactory::Box(glm::vec3(2, 1, 4));
  // Two submeshes, so ranges must be kept apart.
  const auto& indices = box->Indices();
  // Half the indices, rounded down to whole triangles: 33 would give 16, then 15. Without the
  // rounding a triangle could be split between the two submeshes; the second one takes the
  // remainder.
  const std::uint32_t half = static_cast<std::uint32_t>(indices.size() / 2 / 3 * 3);
  box->SetSubmeshes({{0, half}, {half, static_cast<std::uint32_t>(indices.size()) - half}});
  auto fine = engine::Subdivided(*box, 0.25f, 32);
  ASSERT_EQ(fine->SubmeshCount(), 2u);
  for (std::size_t s = 0; s < 2; ++s) EXPECT_NEAR(Area(*fine, fine->GetSubmesh(s)), Area(*box, box->GetSubmesh(s)), 1e-3f);

  const auto& v = fine->Vertices();
  const auto& i = fine->Indices();
  // The inner index wraps, so e = 2 measures the closing edge from corner 2 back to corner 0.
  for (std::size_t t = 0; t + 2 < i.size(); t += 3)
    for (int e = 0; e < 3; ++e) ASSERT_LE(glm::length(v[i[t + e]] - v[i[t + (e + 1) % 3]]), 0.25f + 1e-4f);
  // Every small triangle faces the way its vertex normals point, as the big one did.
  const auto& n = fine->Normals();
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    const glm::vec3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
    // Strictly above zero, so a triangle with no area fails here too, not only one with its
    // winding reversed.
    ASSERT_GT(glm::dot(face, n[i[t]]), 0.0f);
  }
  EXPECT_GT(v.size(), box->Vertices().size() * 20);
}

TEST(MeshSubdivisionTest, SplitSortsTrianglesIntoPartsWithTheSameSubmeshes) {
  auto fine = engine::Subdivided(*engine::MeshFactory::Box(glm::vec3(2, 1, 4)), 0.5f, 32);
  const auto& indices = fine->Indices();
  const std::uint32_t half = static_cast<std::uint32_t>(indices.size() / 2 / 3 * 3);
  fine->SetSubmeshes({{0, half}, {half, static_cast<std::uint32_t>(indices.size()) - half}});
  // Left, right, and a third part that takes nothing; -1 drops a triangle.
  auto parts = engine::SplitByTriangles(*fine, 3, [](const glm::vec3& centroid, const glm::vec3& normal, std::size_t) {
    if (normal.y > 0.9f) return -1;  // the top is thrown away
    return centroid.x < 0 ? 0 : 1;
  });
  ASSERT_EQ(parts.size(), 3u);
  std::size_t kept = 0;
  for (const auto& part : parts) {
    // Holds for the empty third part as well: submesh indices stay valid whichever part is drawn.
    EXPECT_EQ(part->SubmeshCount(), 2u);
    kept += part->Indices().size();
  }
  EXPECT_TRUE(parts[2]->Indices().empty());
  // Walks the part's whole vertex array, so a part that kept the source's unused vertices would
  // fail, as the box reaches x = 1.
  for (const glm::vec3& v : parts[0]->Vertices()) EXPECT_LE(v.x, 0.5f);  // by centroid: within one cut of the middle
  // The ranges span all indices regardless of submesh. What the two filled parts lack is the
  // dropped top face, 2 wide and 4 deep, so 8.
  const float top = Area(*fine, {0, static_cast<std::uint32_t>(indices.size())}) -
                    Area(*parts[0], {0, static_cast<std::uint32_t>(parts[0]->Indices().size())}) -
                    Area(*parts[1], {0, static_cast<std::uint32_t>(parts[1]->Indices().size())});
  EXPECT_NEAR(top, 2 * 4, 1e-3f);
  EXPECT_LT(kept, indices.size());
}

}  // namespace
