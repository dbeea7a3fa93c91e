/*
 * Builds boxes, planes, wheels and spheres as vertex and index arrays. Flat faces go through
 * AddQuad, which gives each quad four vertices of its own so that its normal is not shared with a
 * neighbour. Cylinder adds its caps directly after the side quads, and Sphere writes a shared
 * vertex grid for smooth shading. Throughout, the normals are supplied separately from the corner
 * order, so the two must be kept in agreement by hand.
 */
#include "engine/render/MeshFactory.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::MeshFactory {
namespace {

// Corners run a, b, c, d around the face, and cross(b - a, c - a) must point along `normal`, since
// nothing here checks it. UVs go from zero at a to `uvScale` at c, with U growing towards b and V
// towards d.
void AddQuad(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& normal, Color color, glm::vec2 uvScale) {
  auto& v = mesh.EditVertices();
  auto& n = mesh.EditNormals();
  auto& col = mesh.EditColors();
  auto& uv = mesh.EditUvs();
  auto& idx = mesh.EditIndices();
  // Taken before the insert, so it is the index of corner a. In a mesh that already holds 8
  // vertices the new triangles are 8, 9, 10 and 8, 10, 11.
  const auto base = static_cast<std::uint32_t>(v.size());
  // An attribute array may be shorter than the positions if earlier code left it out. Padding it
  // first keeps entry i of every array on vertex i; without it the four new values would land on
  // older vertices.
  n.resize(v.size(), glm::vec3(0, 1, 0));
  col.resize(v.size(), Color::White());
  uv.resize(v.size(), glm::vec2(0));
  v.insert(v.end(), {a, b, c, d});
  n.insert(n.end(), 4, normal);
  col.insert(col.end(), 4, color);
  uv.insert(uv.end(), {glm::vec2(0, 0), glm::vec2(uvScale.x, 0), uvScale, glm::vec2(0, uvScale.y)});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// UVs equal the face's size, so a texture repeats once per unit: a box 2 wide and 3 high gets 0 to
// 2 across its front and 0 to 3 up it.
void AddBox(Mesh& mesh, const glm::vec3& center, const glm::vec3& size, Color color) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 p = center;
  // Outward normal = cross(b - a, c - a): clockwise as seen from outside in
  // our left-handed world, which is what the renderer treats as front.
  AddQuad(mesh, p + glm::vec3(-h.x, -h.y, h.z), p + glm::vec3(h.x, -h.y, h.z), p + glm::vec3(h.x, h.y, h.z),
          p + glm::vec3(-h.x, h.y, h.z), {0, 0, 1}, color, {size.x, size.y});
  AddQuad(mesh, p + glm::vec3(h.x, -h.y, -h.z), p + glm::vec3(-h.x, -h.y, -h.z), p + glm::vec3(-h.x, h.y, -h.z),
          p + glm::vec3(h.x, h.y, -h.z), {0, 0, -1}, color, {size.x, size.y});
  AddQuad(mesh, p + glm::vec3(h.x, -h.y, h.z), p + glm::vec3(h.x, -h.y, -h.z), p + glm::vec3(h.x, h.y, -h.z),
          p + glm::vec3(h.x, h.y, h.z), {1, 0, 0}, color, {size.z, size.y});
  AddQuad(mesh, p + glm::vec3(-h.x, -h.y, -h.z), p + glm::vec3(-h.x, -h.y, h.z), p + glm::vec3(-h.x, h.y, h.z),
          p + glm::vec3(-h.x, h.y, -h.z), {-1, 0, 0}, color, {size.z, size.y});
  AddQuad(mesh, p + glm::vec3(-h.x, h.y, h.z), p + glm::vec3(h.x, h.y, h.z), p + glm::vec3(h.x, h.y, -h.z),
          p + glm::vec3(-h.x, h.y, -h.z), {0, 1, 0}, color, {size.x, size.z});
  AddQuad(mesh, p + glm::vec3(-h.x, -h.y, -h.z), p + glm::vec3(h.x, -h.y, -h.z), p + glm::vec3(h.x, -h.y, h.z),
          p + glm::vec3(-h.x, -h.y, h.z), {0, -1, 0}, color, {size.x, size.z});
}

std::shared_ptr<Mesh> Box(const glm::vec3& size, Color color) {
  auto mesh = std::make_shared<Mesh>();
  AddBox(*mesh, glm::vec3(0), size, color);
  return mesh;
}

std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float uvTile, Color color) {
  auto mesh = std::make_shared<Mesh>();
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  // A plane 10 long with `uvTile` 2.5 repeats the texture 4 times; zero or less stretches it once
  // over the whole plane.
  const glm::vec2 uv = uvTile > 0 ? glm::vec2(sizeX / uvTile, sizeZ / uvTile) : glm::vec2(1);
  AddQuad(*mesh, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz}, {0, 1, 0}, color, uv);
  return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments, Color color) {
  auto mesh = std::make_shared<Mesh>();
  // With two segments the opposite ring points would cancel and `mid` below would normalize a zero
  // vector.
  segments = std::max(segments, 3);
  const float hw = width * 0.5f;
  // The pair is used as (y, z), because the cylinder's axis is X.
  auto ring = [&](int i) {
    const float a = glm::two_pi<float>() * float(i) / float(segments);
    return glm::vec2(std::cos(a), std::sin(a)) * radius;
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec2 a = ring(i), b = ring(i + 1);
    // The direction halfway between the two edges is the facet's own normal, which gives flat
    // sides.
    const glm::vec2 mid = glm::normalize((a + b) * 0.5f);
    AddQuad(*mesh, {hw, a.x, a.y}, {-hw, a.x, a.y}, {-hw, b.x, b.y}, {hw, b.x, b.y}, {0, mid.x, mid.y}, color,
            {1, 1});
  }
  auto& v = mesh->EditVertices();
  auto& n = mesh->EditNormals();
  auto& c = mesh->EditColors();
  auto& uv = mesh->EditUvs();
  auto& idx = mesh->EditIndices();
  // Caps get their own centre and rim vertices, because the side vertices at the same places carry
  // radial normals instead of normals along X.
  for (const float side : {1.0f, -1.0f}) {
    const auto center = static_cast<std::uint32_t>(v.size());
    v.push_back({side * hw, 0, 0});
    for (int i = 0; i < segments; ++i) {
      const glm::vec2 a = ring(i);
      v.push_back({side * hw, a.x, a.y});
    }
    // The arrays were level before this cap, so each resize fills just its new vertices. The
    // single UV makes a cap sample one point of the texture.
    n.resize(v.size(), glm::vec3(side, 0, 0));
    c.resize(v.size(), color);
    uv.resize(v.size(), glm::vec2(0.5f));
    for (int i = 0; i < segments; ++i) {
      // The modulo closes the fan: with 8 segments the last triangle joins rim vertices 7 and 0.
      const std::uint32_t a = center + 1 + i, b = center + 1 + (i + 1) % segments;
      // Seen from the other end the rim runs the opposite way round, so the -X cap swaps a and b
      // to face outward.
      if (side > 0)
        idx.insert(idx.end(), {center, a, b});
      else
        idx.insert(idx.end(), {center, b, a});
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color color) {
  auto mesh = std::make_shared<Mesh>();
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto& v = mesh->EditVertices();
  auto& n = mesh->EditNormals();
  auto& c = mesh->EditColors();
  auto& uv = mesh->EditUvs();
  auto& idx = mesh->EditIndices();
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * float(r) / float(rings);
    // The inclusive bound repeats the first column at the seam, so that U can reach 1 there
    // instead of jumping back to 0 within one quad.
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * float(s) / float(segments);
      const glm::vec3 dir{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      v.push_back(dir * radius);
      n.push_back(dir);
      c.push_back(color);
      uv.push_back({float(s) / float(segments), float(r) / float(rings)});
    }
  }
  const int stride = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and a + 1 lie on one ring, b and b + 1 on the next one down. At each pole one triangle
      // of the pair has no area, because the whole pole row sits at one point.
      const auto a = static_cast<std::uint32_t>(r * stride + s);
      const auto b = a + static_cast<std::uint32_t>(stride);
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  return mesh;
}

}  // namespace engine::MeshFactory
