#pragma once
// The kinds of traffic car the city knows, as the numbers their bodies and
// physics boxes are generated from: taxi, van, bus and hatchback.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/traffic/TrafficTypes.hpp"

namespace game {

struct TrafficCarKind {
  std::string name;
  std::string bodyStyle;  // the body builder's style: "Sedan", "Hatch", "Suv"
  glm::vec3 size{1.8f, 1.5f, 4.2f};  // width, roof height, length
  float wheelbase = 2.6f;
  float wheelRadius = 0.32f;
  float mass = 1200.0f;
  std::vector<engine::Color> colors;  // one picked per car
  bool roofSign = false;               // the taxi's light on the roof
};

class TrafficCarKinds {
 public:
  static std::span<const TrafficCarKind> All();
  static const TrafficCarKind* Find(std::string_view name);
  // The traffic package's type for a kind, with the pool's weight.
  static engine::TrafficVehicleType VehicleType(const TrafficCarKind& kind, float weight);
};

}  // namespace game
