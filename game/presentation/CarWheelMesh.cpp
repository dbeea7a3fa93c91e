#include "game/presentation/CarWheelMesh.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshWriter.hpp"

namespace game {
namespace {

using engine::Color;

// A surface of revolution about X through (x, radius) profile points, with
// normals from the profile (smooth round the wheel, creased at the profile's corners).
void Revolve(engine::Mesh& mesh, Color color, const glm::vec2 (&profile)[2], int segments) {
  auto& v = mesh.EditVertices();
  auto& n = mesh.EditNormals();
  auto& c = mesh.EditColors();
  auto& uv = mesh.EditUvs();
  auto& idx = mesh.EditIndices();
  const glm::vec2 along = profile[1] - profile[0];
  // The profile's outward normal in (x, radius): its direction turned a quarter.
  glm::vec2 out = glm::normalize(glm::vec2(-along.y, along.x));
  const auto first = static_cast<std::uint32_t>(v.size());
  for (int k = 0; k <= segments; ++k) {
    const float a = glm::two_pi<float>() * float(k) / float(segments);
    const glm::vec3 radial(0, std::sin(a), std::cos(a));
    for (const glm::vec2& p : profile) {
      v.push_back(glm::vec3(p.x, 0, 0) + radial * p.y);
      n.push_back(glm::normalize(glm::vec3(out.x, 0, 0) + radial * out.y));
      c.push_back(color);
      uv.push_back(glm::vec2(0.0f));
    }
  }
  for (int k = 0; k < segments; ++k) {
    const std::uint32_t a = first + std::uint32_t(k) * 2, b = a + 2;
    // Clockwise seen from the side the normal points to.
    const glm::vec3 face = glm::cross(v[b] - v[a], v[b + 1] - v[a]);
    if (glm::dot(face, n[a] + n[b + 1]) >= 0)
      idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
    else
      idx.insert(idx.end(), {a, b + 1, b, a, a + 1, b + 1});
  }
}

glm::vec3 At(float x, float radius, float angle) { return {x, std::sin(angle) * radius, std::cos(angle) * radius}; }

}  // namespace

std::shared_ptr<engine::Mesh> CarWheelMesh::Build(float radius, float width, int segments, int spokes) {
  engine::Mesh tyre, rim;
  const float hw = width * 0.5f, rimRadius = radius * 0.66f, shoulder = std::min(0.035f, width * 0.18f);
  const Color rubber(0.1f, 0.1f, 0.11f), wall(0.14f, 0.14f, 0.15f), dark(0.05f, 0.05f, 0.06f);
  // Tread, rounded shoulders, sidewalls down to the rim on both faces.
  const glm::vec2 profile[][2] = {
      {{-hw + shoulder, radius}, {hw - shoulder, radius}},
      {{hw - shoulder, radius}, {hw, radius - shoulder}},
      {{-hw, radius - shoulder}, {-hw + shoulder, radius}},
  };
  for (const auto& p : profile) Revolve(tyre, rubber, p, segments);
  const glm::vec2 outerWall[2] = {{hw, radius - shoulder}, {hw, rimRadius}};
  const glm::vec2 innerWall[2] = {{-hw, rimRadius}, {-hw, radius - shoulder}};
  Revolve(tyre, wall, outerWall, segments);
  Revolve(tyre, wall, innerWall, segments);

  engine::MeshWriter dim(tyre), bright(rim);
  const float face = hw - 0.012f;       // the rim's lip, just inside the tyre's face
  const float spokeFace = hw - 0.03f;   // spokes sit back from the lip
  const float disc = hw - 0.09f;        // the dark brake disc behind them
  const float lipInner = rimRadius * 0.86f;
  const float step = glm::two_pi<float>() / float(segments);
  dim.SetColor(dark);
  for (int k = 0; k < segments; ++k) {
    const float a0 = step * float(k), a1 = step * float(k + 1);
    // The dark disc closes the wheel from the outside, the inner face from the inside.
    dim.FacingTriangle({disc, 0, 0}, At(disc, lipInner, a0), At(disc, lipInner, a1), {1, 0, 0});
    dim.FacingTriangle({-hw, 0, 0}, At(-hw, rimRadius, a0), At(-hw, rimRadius, a1), {-1, 0, 0});
    // The barrel between the lip and the disc.
    dim.FacingQuad(At(face, lipInner, a0), At(face, lipInner, a1), At(disc, lipInner, a1), At(disc, lipInner, a0),
                   -(At(0, 1, a0) + At(0, 1, a1)));
    bright.SetColor(Color::White());
    bright.FacingQuad(At(face, lipInner, a0), At(face, rimRadius, a0), At(face, rimRadius, a1), At(face, lipInner, a1),
                      {1, 0, 0});
  }
  // Spokes, wide at the hub and narrowing to the lip, with sides to give them depth.
  const float hub = rimRadius * 0.26f;
  if (spokes <= 0) {
    bright.SetColor(Color(0.85f, 0.85f, 0.87f));
    for (int k = 0; k < segments; ++k)
      bright.FacingTriangle({spokeFace, 0, 0}, At(spokeFace, lipInner, step * float(k)), At(spokeFace, lipInner, step * float(k + 1)),
                            {1, 0, 0});
  }
  for (int s = 0; s < spokes; ++s) {
    const float centre = glm::two_pi<float>() * float(s) / float(spokes);
    // Half widths in radians, narrower the more spokes share the rim.
    const float share = 5.0f / float(spokes), atHub = std::min(0.3f * share, 0.3f), atLip = std::min(0.13f * share, 0.13f);
    const glm::vec3 p[4] = {At(spokeFace, hub, centre - atHub), At(spokeFace, lipInner, centre - atLip),
                            At(spokeFace, lipInner, centre + atLip), At(spokeFace, hub, centre + atHub)};
    bright.SetColor(Color(0.92f, 0.92f, 0.92f));
    bright.FacingQuad(p[0], p[1], p[2], p[3], {1, 0, 0});
    bright.SetColor(Color(0.6f, 0.6f, 0.62f));
    for (const int e : {0, 2}) {
      const glm::vec3 a = p[e == 0 ? 0 : 3], b = p[e == 0 ? 1 : 2];
      const glm::vec3 back(disc + 0.01f - spokeFace, 0, 0);
      const glm::vec3 side = e == 0 ? -At(0, 1, centre + glm::half_pi<float>()) : At(0, 1, centre + glm::half_pi<float>());
      bright.FacingQuad(a, b, b + back, a + back, side);
    }
  }
  // The hub cap.
  bright.SetColor(Color(0.8f, 0.8f, 0.82f));
  const int capSides = 8;
  for (int k = 0; k < capSides; ++k) {
    const float a0 = glm::two_pi<float>() * float(k) / float(capSides), a1 = glm::two_pi<float>() * float(k + 1) / float(capSides);
    bright.FacingTriangle({face, 0, 0}, At(spokeFace, hub, a0), At(spokeFace, hub, a1), {1, 0, 0});
  }

  auto mesh = std::make_shared<engine::Mesh>();
  mesh->Append(tyre, glm::mat4(1.0f), Color::White(), 0);
  const auto tyreCount = static_cast<std::uint32_t>(mesh->Indices().size());
  mesh->Append(rim, glm::mat4(1.0f), Color::White(), 0);
  mesh->SetSubmeshes({{0, tyreCount}, {tyreCount, static_cast<std::uint32_t>(mesh->Indices().size()) - tyreCount}});
  return mesh;
}

}  // namespace game
