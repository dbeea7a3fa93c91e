#pragma once
// How one car looks and whether it carries nitro; stored per car as JSON.
#include <cstdint>
#include <string>

#include "engine/core/Archive.hpp"
#include "engine/core/Color.hpp"

namespace game {

class CarItem;

struct CustomizationData {
  engine::Color BodyColor;
  engine::Color WindowsColor;
  engine::Color WheelsColor;
  float Camber = 0;
  float Clearance = 0;
  std::int32_t WheelId = 0;
  std::string Number;
  bool HaveNitro = false;

  // The car's look as its catalog rows give it (customization and nitro rows linked).
  static CustomizationData FromCatalog(const CarItem& car);

  void Visit(engine::Archive& a);
  // Screens edit a copy and store it when the player confirms.
  CustomizationData Clone() const { return *this; }
  friend bool operator==(const CustomizationData&, const CustomizationData&) = default;
};

}  // namespace game
