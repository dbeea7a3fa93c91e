#pragma once
// The few numbers a car's body is built from. Lengths in metres in the car's
// frame: +Z forward, +X right, Y up, the origin on the ground under its middle.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.hpp"

namespace game {

enum class CarBodyStyle { Sedan, Hatch, Coupe, Suv, Sports, Super };

struct CarBodyParams {
  std::string id;
  CarBodyStyle style = CarBodyStyle::Sedan;
  float length = 4.5f, width = 1.8f, height = 1.45f;  // height: top of the roof
  float wheelbase = 2.7f;
  float bonnetLength = 1.1f;  // nose to the foot of the windscreen
  float bootLength = 0.9f;    // foot of the rear window to the tail
  float roofLength = 1.2f;    // the flat part of the roof
  float windscreenShare = 0.55f;  // of the sloping glass, the part in front of the roof
  float beltHeight = 0.95f;   // where the glass starts
  float clearance = 0.2f;     // underside above the ground
  float wheelRadius = 0.33f, wheelWidth = 0.22f;
  float track = 0;            // wheel centres from the middle; 0: flush with the flanks
  bool spoiler = false;
  engine::Color color = engine::Color(0.8f, 0.2f, 0.15f);
};

// The shipped bodies, one per catalog car.
class CarBodyCatalog {
 public:
  static std::span<const CarBodyParams> All();
  static const CarBodyParams* Find(std::string_view id);
  // The body of a catalog car by its id; unknown ids get the first body.
  static const CarBodyParams& ForCar(int carId);
};

}  // namespace game
