#include "game/city/CityFurnitureMeshes.hpp"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

using engine::Color;

constexpr Color kPoleGrey{0.28f, 0.30f, 0.33f};
constexpr Color kLampGlow{1.0f, 0.93f, 0.72f};
constexpr Color kSignalBody{0.14f, 0.15f, 0.16f};
constexpr Color kSignalRed{1.0f, 0.16f, 0.10f};
constexpr Color kSignalAmber{0.42f, 0.30f, 0.06f};
constexpr Color kSignalGreen{0.06f, 0.30f, 0.14f};
constexpr Color kStopRed{0.80f, 0.10f, 0.10f};
constexpr Color kParkingBlue{0.12f, 0.32f, 0.72f};
constexpr Color kBenchWood{0.55f, 0.36f, 0.20f};
constexpr Color kBinGreen{0.16f, 0.32f, 0.22f};
constexpr Color kTrunk{0.40f, 0.29f, 0.19f};

std::uint32_t Vertex(engine::Mesh& m, const glm::vec3& p, const glm::vec3& n, Color c) {
  m.EditVertices().push_back(p);
  m.EditNormals().push_back(glm::normalize(n));
  m.EditColors().push_back(c);
  return static_cast<std::uint32_t>(m.Vertices().size() - 1);
}

// Front faces wind clockwise seen from outside: (a, b, c) with cross(b - a, c - a) outward.
void Face(engine::Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
  const auto& v = m.Vertices();
  if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
  m.EditIndices().insert(m.EditIndices().end(), {a, b, c});
}

// Eight corners, faces between them; normals point out from the centre so the
// edges shade round, which reads well on things this small.
void Cuboid(engine::Mesh& m, Color color, const glm::vec3& lo, const glm::vec3& hi, bool caps) {
  const glm::vec3 centre = (lo + hi) * 0.5f;
  std::uint32_t k[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const glm::vec3 d = p - centre;
    k[i] = Vertex(m, p, caps ? d : glm::vec3(d.x, 0, d.z), color);
  }
  auto quad = [&](int a, int b, int c, int d, const glm::vec3& out) {
    Face(m, k[a], k[b], k[c], out);
    Face(m, k[a], k[c], k[d], out);
  };
  quad(0, 1, 3, 2, {0, 0, -1});
  quad(4, 5, 7, 6, {0, 0, 1});
  quad(0, 4, 6, 2, {-1, 0, 0});
  quad(1, 5, 7, 3, {1, 0, 0});
  if (!caps) return;
  quad(2, 3, 7, 6, {0, 1, 0});
  quad(0, 1, 5, 4, {0, -1, 0});
}

// Two five-sided cones base to base, one metre round, from -0.8 to +1 high.
void Crown(engine::Mesh& m) {
  constexpr int kSides = 5;
  const std::uint32_t top = Vertex(m, {0, 1, 0}, {0, 1, 0}, Color::White());
  const std::uint32_t bottom = Vertex(m, {0, -0.8f, 0}, {0, -1, 0}, Color::White());
  std::uint32_t ring[kSides];
  for (int k = 0; k < kSides; ++k) {
    const float a = glm::two_pi<float>() * float(k) / kSides;
    const glm::vec3 p{std::cos(a), 0, std::sin(a)};
    ring[k] = Vertex(m, p, p, Color::White());
  }
  for (int k = 0; k < kSides; ++k) {
    const std::uint32_t a = ring[k], b = ring[(k + 1) % kSides];
    const glm::vec3 out = (m.Vertices()[a] + m.Vertices()[b]) * 0.5f;
    Face(m, a, b, top, out + glm::vec3(0, 1, 0));
    Face(m, a, b, bottom, out - glm::vec3(0, 1, 0));
  }
}

void Pole(engine::Mesh& mesh, Color color, const glm::vec3& foot, float half, float height) {
  // Four sides only: the top is above every eye.
  Cuboid(mesh, color, foot - glm::vec3(half, 0, half), foot + glm::vec3(half, height, half), false);
}

void Box(engine::Mesh& mesh, Color color, const glm::vec3& min, const glm::vec3& max) {
  Cuboid(mesh, color, min, max, true);
}

// A flat disc of `corners` corners facing `normal`.
void Plate(engine::Mesh& mesh, Color color, const glm::vec3& centre, const glm::vec3& normal, float radius, int corners) {
  const glm::vec3 up = std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 across = glm::normalize(glm::cross(up, normal));
  const float turn = corners == 4 ? glm::radians(45.0f) : glm::radians(22.5f);
  const std::uint32_t middle = Vertex(mesh, centre, normal, color);
  const auto first = static_cast<std::uint32_t>(mesh.Vertices().size());
  for (int k = 0; k < corners; ++k) {
    const float a = turn + glm::two_pi<float>() * float(k) / float(corners);
    Vertex(mesh, centre + (across * std::cos(a) + up * std::sin(a)) * radius, normal, color);
  }
  for (int k = 0; k < corners; ++k)
    Face(mesh, middle, first + std::uint32_t(k), first + std::uint32_t((k + 1) % corners), normal);
}

// A signal head facing `normal`: its body and three lenses, red lit.
void SignalHead(engine::Mesh& m, const glm::vec3& centre, const glm::vec3& normal) {
  const glm::vec3 across{normal.z, 0, -normal.x};
  const glm::vec3 half = glm::abs(across) * 0.19f + glm::abs(normal) * 0.15f + glm::vec3(0, 0.5f, 0);
  Cuboid(m, kSignalBody, centre - half, centre + half, true);
  const Color lenses[] = {kSignalRed, kSignalAmber, kSignalGreen};
  for (int k = 0; k < 3; ++k)
    Plate(m, lenses[k], centre + normal * 0.16f + glm::vec3(0, 0.3f - 0.3f * float(k), 0), normal, 0.12f, 4);
}

}  // namespace

CityFurnitureMeshes::CityFurnitureMeshes() {
  Pole(streetLight, kPoleGrey, {0, 0, 0}, 0.09f, 7.2f);
  Box(streetLight, kPoleGrey, {-0.16f, 6.9f, 0}, {0.16f, 7.15f, 2.0f});
  Plate(streetLight, kLampGlow, {0, 6.89f, 1.6f}, {0, -1, 0}, 0.28f, 4);

  // The arm reaches over the road that runs past the corner; its head faces the cars
  // coming towards the junction on that road, a second head on the pole faces the cross road.
  Pole(trafficLight, kPoleGrey, {0, 0, 0}, 0.1f, 6.2f);
  Cuboid(trafficLight, kPoleGrey, {0, 5.75f, -0.07f}, {4.5f, 5.95f, 0.07f}, false);
  SignalHead(trafficLight, {4.5f * 0.92f, 5.2f, 0}, {0, 0, 1});
  SignalHead(trafficLight, {-0.28f, 3.2f, 0}, {-1, 0, 0});

  Pole(stopSign, kPoleGrey, {0, 0, 0}, 0.04f, 2.7f);
  Plate(stopSign, kStopRed, {0, 2.35f, 0.06f}, {0, 0, 1}, 0.36f, 8);
  Pole(parkingSign, kPoleGrey, {0, 0, 0}, 0.04f, 2.7f);
  Plate(parkingSign, kParkingBlue, {0, 2.35f, 0.06f}, {0, 0, 1}, 0.38f, 4);

  Pole(trunk, kTrunk, {0, 0, 0}, 0.15f, 0.5f);
  Crown(crown);

  // Seat and back; the legs are too small to be seen from the road.
  Box(bench, kBenchWood, {-0.9f, 0.3f, -0.24f}, {0.9f, 0.48f, 0.24f});
  Box(bench, kBenchWood, {-0.9f, 0.5f, -0.27f}, {0.9f, 0.9f, -0.21f});
  Box(bin, kBinGreen, {-0.25f, 0, -0.25f}, {0.25f, 0.85f, 0.25f});
}

}  // namespace game
