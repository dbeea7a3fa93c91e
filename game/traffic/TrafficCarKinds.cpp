/*
 * Holds one fixed table of traffic cars and answers lookups in it, by name or as a whole.
 * TrafficController uses Find to build its pool and again to get from a spawned car back to its
 * kind.
 */
#include "game/traffic/TrafficCarKinds.hpp"

#include <array>

namespace game {

namespace {

// Built on first use and kept until the program ends, so the spans and pointers handed out stay
// valid.
const std::array<TrafficCarKind, 4>& Kinds() {
  static const std::array<TrafficCarKind, 4> kinds{{
      {"taxi", "Sedan", {1.82f, 1.48f, 4.6f}, 2.75f, 0.33f, 1400.0f, {engine::Color(0.98f, 0.78f, 0.1f)}, true},
      {"van", "Suv", {2.0f, 2.15f, 5.2f}, 3.2f, 0.36f, 2300.0f,
       {engine::Color(0.95f, 0.95f, 0.95f), engine::Color(0.2f, 0.35f, 0.7f), engine::Color(0.55f, 0.57f, 0.6f)}, false},
      {"bus", "Suv", {2.55f, 3.1f, 10.5f}, 6.2f, 0.5f, 11000.0f,
       {engine::Color(0.85f, 0.15f, 0.12f), engine::Color(0.1f, 0.45f, 0.3f)}, false},
      {"hatchback", "Hatch", {1.75f, 1.46f, 4.0f}, 2.5f, 0.31f, 1100.0f,
       {engine::Color(0.15f, 0.3f, 0.75f), engine::Color(0.8f, 0.8f, 0.82f), engine::Color(0.1f, 0.1f, 0.12f),
        engine::Color(0.7f, 0.12f, 0.1f), engine::Color(0.2f, 0.55f, 0.35f)},
       false},
  }};
  return kinds;
}

}  // namespace

std::span<const TrafficCarKind> TrafficCarKinds::All() { return Kinds(); }

const TrafficCarKind* TrafficCarKinds::Find(std::string_view name) {
  for (const TrafficCarKind& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

// The name must go along unchanged, as it is the key back to the kind.
engine::TrafficVehicleType TrafficCarKinds::VehicleType(const TrafficCarKind& kind, float weight) {
  return {kind.name, kind.size, kind.mass, weight};
}

}  // namespace game
