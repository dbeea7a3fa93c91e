// Nothing solid by the roads may stand where a race car drives its line, where a
// checkpoint is driven at, close to a kerb, or on a plaza: the city's colliders of props against
// the shipped city's race paths and run-ups.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/ai/AIPath.hpp"
#include "game/city/CityBuildContext.hpp"
#include "game/city/CityFurnitureBuilder.hpp"
#include "game/city/CityGroundBuilder.hpp"
#include "game/city/CityStructureBuilder.hpp"
#include "game/foundation/Layers.hpp"
#include "game/race/RaceTrackBuilder.hpp"
#include "tests/game/city/CityTestCity.hpp"

namespace {

constexpr float kCarHalfWidth = 1.0f;

struct Footprint {
  game::Rect rect;
};

float DistanceToRect(glm::vec2 p, const game::Rect& r) {
  const glm::vec2 d{std::max({r.minX - p.x, 0.0f, p.x - r.maxX}), std::max({r.minZ - p.y, 0.0f, p.y - r.maxZ})};
  return glm::length(d);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
  return glm::distance(p, a + (b - a) * t);
}

// The shortest distance between a segment and a rectangle, close enough when sampled finely.
float DistanceToRect(glm::vec2 a, glm::vec2 b, const game::Rect& r) {
  const int steps = std::max(1, int(glm::distance(a, b) / 0.1f));
  float best = 1e9f;
  for (int k = 0; k <= steps; ++k) best = std::min(best, DistanceToRect(a + (b - a) * (float(k) / float(steps)), r));
  return best;
}

class RaceLinesClearOfFurnitureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout = game::test::ShippedCityLayout();
    game::CityBuildContext context(*layout, 300.0f, false);
    game::CityGroundBuilder(context).Build();
    game::CityStructureBuilder(context).Build();
    game::CityFurnitureBuilder(context).Build();
    props = new std::vector<Footprint>;
    for (const auto& [tile, box] : context.boxes)
      if (box.layer == game::Layers::Props) props->push_back({{box.min.x, box.min.z, box.max.x, box.max.z}});
  }
  static void TearDownTestSuite() {
    delete props;
    props = nullptr;
  }

  // The road's width under a point: the nearest edge's.
  static float RoadWidthAt(glm::vec2 p) {
    float best = 1e9f, width = 10;
    for (const auto& e : layout->edges) {
      const glm::vec2 a = layout->nodes[std::size_t(e.from)].position, b = layout->nodes[std::size_t(e.to)].position;
      if (const float d = DistanceToSegment(p, a, b); d < best) best = d, width = e.width;
    }
    return width;
  }

  static inline std::shared_ptr<const game::CityLayout> layout;
  static inline std::vector<Footprint>* props = nullptr;
};

TEST_F(RaceLinesClearOfFurnitureTest, NoPropStandsInARaceCarsCorridor) {
  ASSERT_GT(props->size(), 2000u);  // the streets are furnished
  engine::Runtime::Reset();
  engine::Scene scene("RaceLines");
  int routes = 0;
  for (const game::Route& route : layout->routes) {
    const float width = RoadWidthAt({route.waypoints.front().x, route.waypoints.front().z});
    // The bots' line as the race builds it, and the scripted player's on a 16 m road.
    for (const float roadWidth : {width, 16.0f}) {
      game::TrackSpeeds speeds;
      speeds.roadWidth = roadWidth;
      speeds.laneOffset = roadWidth / (roadWidth > 20 ? 12.0f : roadWidth > 12 ? 8.0f : 4.0f);
      game::AIPath* path = game::RaceTrackBuilder::BuildPath(*scene.CreateObject(route.name), route, speeds, nullptr);
      ASSERT_GT(path->Length(), 500.0f) << route.name;
      // Only the props near the route's own streets (its corners lie 60 m off the chords).
      std::vector<Footprint> near;
      for (const Footprint& prop : *props)
        for (std::size_t k = 0; k < route.waypoints.size(); ++k) {
          const glm::vec3 a = route.waypoints[k], b = route.waypoints[(k + 1) % route.waypoints.size()];
          if (DistanceToSegment(prop.rect.Center(), {a.x, a.z}, {b.x, b.z}) < 60.0f) {
            near.push_back(prop);
            break;
          }
        }
      // Across the line at each step: as far left and right as its overtaking zones let a car go.
      for (float d = 0; d < path->Length(); d += 0.5f) {
        float left = 0, right = 0, limit = 0;
        const glm::vec3 p = path->GetRoutePosition(d, left, right, limit);
        const glm::vec3 q = path->GetRoutePosition(d + 0.5f, left, right, limit);
        const glm::vec2 along = glm::normalize(glm::vec2(q.x - p.x, q.z - p.z));
        const glm::vec2 toRight{along.y, -along.x}, at{p.x, p.z};
        const glm::vec2 a = at - toRight * (left + kCarHalfWidth), b = at + toRight * (right + kCarHalfWidth);
        for (const Footprint& prop : near)
          if (DistanceToRect(at, prop.rect) < 14.0f) {
            ASSERT_GT(DistanceToRect(a, b, prop.rect), 0.0f)
                << route.name << " at " << d << " m (" << p.x << ", " << p.z << "): a prop at " << prop.rect.minX
                << ", " << prop.rect.minZ << " to " << prop.rect.maxX << ", " << prop.rect.maxZ;
          }
      }
    }
    ++routes;
  }
  EXPECT_EQ(routes, 6);
  engine::Runtime::Reset();
}

TEST_F(RaceLinesClearOfFurnitureTest, NoPropStandsByAKerbOnARunUpOrOnAPlaza) {
  // A car pushed half up onto the sidewalk, its middle over the kerb, passes everything.
  const auto junctions = game::CityGroundBuilder::JunctionHalfSizes(*layout);
  std::vector<game::Rect> roads;
  for (const auto& e : layout->edges) roads.push_back(game::CityGroundBuilder::Carriageway(*layout, e, junctions));
  for (std::size_t n = 0; n < layout->nodes.size(); ++n) {
    const glm::vec2 p = layout->nodes[n].position, h = junctions[n];
    roads.push_back({p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y});
  }
  for (const Footprint& prop : *props)
    for (const game::Rect& road : roads)
      ASSERT_FALSE(road.Inset(-(kCarHalfWidth + 0.3f)).Overlaps(prop.rect))
          << "a prop by the kerb at " << prop.rect.minX << ", " << prop.rect.minZ;
  int slots = 0;
  for (const game::Slot& slot : layout->slots) {
    if (slot.name.rfind("Target_", 0) == 0) continue;
    ++slots;
    // The scenarios put the car up to 45 m before a checkpoint and drive it straight through.
    const float yaw = glm::radians(slot.yawDegrees);
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)}, at{slot.position.x, slot.position.z};
    for (const Footprint& prop : *props)
      if (DistanceToRect(at, prop.rect) < 50.0f) {
        EXPECT_GT(DistanceToRect(at - forward * 45.0f, at + forward * 15.0f, prop.rect), kCarHalfWidth + 1.0f)
            << slot.name << ": a prop at " << prop.rect.minX << ", " << prop.rect.minZ;
      }
  }
  EXPECT_GT(slots, 20);
  for (const game::GroundPatch& plaza : layout->ground) {
    if (plaza.surface != game::SurfaceKind::Plaza) continue;
    for (const Footprint& prop : *props)
      EXPECT_FALSE(plaza.rect.Inset(-layout->sidewalkWidth).Overlaps(prop.rect))
          << "a prop on the plaza at " << prop.rect.minX << ", " << prop.rect.minZ;
  }
}

}  // namespace
