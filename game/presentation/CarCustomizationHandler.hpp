#pragma once
// Puts a stored customization on a car, in the lobby's preview and in
// gameplay alike: paint on the body, the windows and the rims, the ride
// height on the wheel mounts and the camber on the wheels themselves.
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

struct CustomizationData;
class Wheel;

enum class CarPart { None = 0, Body = 1, Windows = 2, Wheels = 3 };

class CarCustomizationHandler : public engine::Component {
 public:
  void Start() override;

  void ApplySettings(const CustomizationData& userData);
  // Each renderer of the part gets its own copy of the painted material, red, green and blue
  // from `color`, its alpha kept.
  void SetColor(CarPart part, engine::Color color);
  // Mount heights: the heights the template gave plus `clearance` metres.
  void SetClearance(float clearance);
  // Wheel tilt about the car's forward axis, degrees (outward at the top for positive).
  void SetWheelsAngle(float degrees);

 private:
  void Remember();

  std::vector<Wheel*> _wheels;
  std::vector<float> _startHeight;
  bool _remembered = false;
};

}  // namespace game
