#include "game/city/CityKeepOut.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

// Slots a car is sent through: checkpoints, races and the start.
constexpr std::string_view kDrivenSlots[] = {"CurrencyPoint_", "JumpPoint_", "SpeedPoint_", "TimeRace_", "BotRace_",
                                             "Spawn"};

bool IsDriven(const std::string& name) {
  return std::any_of(std::begin(kDrivenSlots), std::end(kDrivenSlots),
                     [&](std::string_view prefix) { return name.rfind(prefix, 0) == 0; });
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

CityKeepOut::CityKeepOut(const CityLayout& city) {
  for (const Slot& slot : city.slots) {
    const glm::vec2 p{slot.position.x, slot.position.z};
    _bands.push_back({p, p, kSlotRadius});
    if (!IsDriven(slot.name)) continue;
    const float yaw = glm::radians(slot.yawDegrees);
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
    _bands.push_back({p - forward * kRunUp, p + forward * kRunOut, kRunUpHalfWidth});
  }
  for (const Route& route : city.routes) AddRoute(route);
  // A plaza's whole block: its paving and the sidewalk round it.
  for (const GroundPatch& plaza : city.ground) {
    if (plaza.surface != SurfaceKind::Plaza) continue;
    Rect block = plaza.rect;
    for (const GroundPatch& g : city.ground)
      if (g.surface == SurfaceKind::Sidewalk && g.rect.Contains(plaza.rect.Center())) block = g.rect;
    _plazas.push_back(block);
  }
}

void CityKeepOut::AddRoute(const Route& route) {
  // A race runs with cars side by side that knock each other up onto the sidewalks:
  // the route's streets keep both sidewalks clear. Where it turns between two way
  // points, the race line leaves the lane for a curve inside the triangle of the
  // two points and the lanes' corner.
  const auto& w = route.waypoints;
  const std::size_t n = w.size();
  if (n < 2) return;
  const auto at = [&](std::size_t k) { return glm::vec2(w[k % n].x, w[k % n].z); };
  for (std::size_t i = 0; i + (route.loop ? 0 : 1) < n; ++i) {
    const glm::vec2 b = at(i), c = at(i + 1);
    const bool inner = route.loop || (i > 0 && i + 2 < n);
    const glm::vec2 in = glm::normalize(b - at(i + n - 1)), out = glm::normalize(at(i + 2) - c);
    const float cross = Cross(in, out);
    const float t = std::abs(cross) < std::sin(glm::radians(20.0f)) ? 0.0f : Cross(c - b, out) / cross;
    const glm::vec2 corner = b + in * t;
    if (!inner || t <= 0 || glm::dot(c - corner, out) <= 0) {
      _bands.push_back({b, c, kRouteStreetHalfWidth});
      continue;
    }
    _corners.push_back({b, corner, c});
    _bands.push_back({b, corner, kRouteStreetHalfWidth});
    _bands.push_back({corner, c, kRouteStreetHalfWidth});
  }
}

bool CityKeepOut::InCorner(const Triangle& t, glm::vec2 p, float radius) const {
  const float reach = kCornerMargin + radius;
  if (DistanceToSegment(p, t.a, t.b) < reach || DistanceToSegment(p, t.b, t.c) < reach ||
      DistanceToSegment(p, t.c, t.a) < reach)
    return true;
  const float s0 = Cross(t.b - t.a, p - t.a), s1 = Cross(t.c - t.b, p - t.b), s2 = Cross(t.a - t.c, p - t.c);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool CityKeepOut::Blocks(glm::vec2 at, float radius) const {
  for (const Band& band : _bands)
    if (DistanceToSegment(at, band.a, band.b) < band.halfWidth + radius) return true;
  for (const Triangle& t : _corners)
    if (InCorner(t, at, radius)) return true;
  return std::any_of(_plazas.begin(), _plazas.end(), [&](const Rect& r) { return r.Inset(-radius).Contains(at); });
}

}  // namespace game
