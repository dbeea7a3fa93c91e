/*
 * Holds the fixed table of car bodies and the lookups into it. All lookups go through Bodies,
 * which builds the table on its first call and keeps it until the program ends, so the spans,
 * pointers and references handed out stay valid.
 */
#include "game/presentation/CarBodyParams.hpp"

#include <array>

namespace game {
namespace {

using engine::Color;
using S = CarBodyStyle;

// Most arguments are plain floats in a row, so two swapped values still compile; check a new row
// against this order. The track is not set and stays 0, which makes CarBodyShape place the wheels
// flush with the flanks.
CarBodyParams Body(std::string id, S style, float length, float width, float height, float wheelbase, float bonnet,
                   float boot, float roof, float share, float belt, float clearance, float wheelRadius,
                   float wheelWidth, bool spoiler, Color color) {
  CarBodyParams p;
  p.id = std::move(id);
  p.style = style;
  p.length = length;
  p.width = width;
  p.height = height;
  p.wheelbase = wheelbase;
  p.bonnetLength = bonnet;
  p.bootLength = boot;
  p.roofLength = roof;
  p.windscreenShare = share;
  p.beltHeight = belt;
  p.clearance = clearance;
  p.wheelRadius = wheelRadius;
  p.wheelWidth = wheelWidth;
  p.spoiler = spoiler;
  p.color = color;
  return p;
}

// Catalog car N is entry N - 1, in the catalog's tiers: city hatch, saloon, hot hatch, SUV,
// coupe, sports saloon, muscle car, grand tourer, super GT, supercar and two hypercars.
const std::array<CarBodyParams, 12>& Bodies() {
  // The position in the table is what ForCar uses, so moving a row gives other cars its body. With
  // fewer than 12 rows the rest would silently become default records with an empty id.
  static const std::array<CarBodyParams, 12> bodies{
      Body("hatch_city", S::Hatch, 3.9f, 1.72f, 1.48f, 2.45f, 0.85f, 0.32f, 1.25f, 0.62f, 0.92f, 0.2f, 0.31f, 0.2f, false, {0.85f, 0.29f, 0.23f}),
      Body("sedan_family", S::Sedan, 4.6f, 1.8f, 1.45f, 2.7f, 1.15f, 0.95f, 1.25f, 0.55f, 0.95f, 0.2f, 0.33f, 0.22f, false, {0.23f, 0.44f, 0.85f}),
      Body("hatch_hot", S::Hatch, 4.1f, 1.78f, 1.42f, 2.55f, 0.95f, 0.3f, 1.15f, 0.6f, 0.9f, 0.16f, 0.32f, 0.23f, true, {0.95f, 0.76f, 0.19f}),
      Body("suv_trail", S::Suv, 4.7f, 1.9f, 1.78f, 2.8f, 1.0f, 0.3f, 1.75f, 0.62f, 1.12f, 0.3f, 0.38f, 0.26f, false, {0.29f, 0.31f, 0.33f}),
      Body("coupe_gt", S::Coupe, 4.55f, 1.84f, 1.34f, 2.65f, 1.4f, 0.6f, 0.7f, 0.42f, 0.9f, 0.15f, 0.34f, 0.24f, false, {0.12f, 0.45f, 0.36f}),
      Body("sedan_sport", S::Sedan, 4.75f, 1.84f, 1.4f, 2.8f, 1.3f, 0.95f, 1.1f, 0.52f, 0.92f, 0.16f, 0.34f, 0.24f, true, {0.92f, 0.92f, 0.9f}),
      Body("coupe_muscle", S::Coupe, 4.8f, 1.9f, 1.36f, 2.8f, 1.65f, 0.75f, 0.8f, 0.45f, 0.95f, 0.16f, 0.35f, 0.27f, true, {0.55f, 0.1f, 0.12f}),
      Body("gt_grand", S::Coupe, 4.8f, 1.9f, 1.3f, 2.85f, 1.55f, 0.8f, 0.75f, 0.45f, 0.9f, 0.14f, 0.35f, 0.26f, false, {0.55f, 0.6f, 0.68f}),
      Body("sports_roadster", S::Sports, 4.3f, 1.82f, 1.24f, 2.5f, 1.5f, 0.75f, 0.55f, 0.5f, 0.82f, 0.13f, 0.33f, 0.25f, true, {0.9f, 0.42f, 0.12f}),
      Body("sports_track", S::Sports, 4.4f, 1.9f, 1.2f, 2.6f, 1.45f, 0.8f, 0.45f, 0.5f, 0.8f, 0.12f, 0.34f, 0.28f, true, {0.18f, 0.55f, 0.85f}),
      Body("super_wedge", S::Super, 4.5f, 1.98f, 1.12f, 2.65f, 1.5f, 1.2f, 0.35f, 0.58f, 0.72f, 0.11f, 0.35f, 0.3f, true, {0.62f, 0.85f, 0.2f}),
      Body("super_hyper", S::Super, 4.7f, 2.02f, 1.1f, 2.75f, 1.45f, 1.35f, 0.4f, 0.6f, 0.7f, 0.1f, 0.36f, 0.32f, true, {0.45f, 0.22f, 0.7f}),
  };
  return bodies;
}

}  // namespace

std::span<const CarBodyParams> CarBodyCatalog::All() { return Bodies(); }

// Compares ids exactly, including case, and returns null when none matches, so callers must check
// the result.
const CarBodyParams* CarBodyCatalog::Find(std::string_view id) {
  for (const auto& body : Bodies())
    if (body.id == id) return &body;
  return nullptr;
}

const CarBodyParams& CarBodyCatalog::ForCar(int carId) {
  const auto& bodies = Bodies();
  // Ids count from 1: car 1 gets entry 0 and car 12 entry 11, while 0, 13 or a negative id falls
  // back to "hatch_city".
  if (carId < 1 || carId > int(bodies.size())) return bodies.front();
  return bodies[std::size_t(carId - 1)];
}

}  // namespace game
