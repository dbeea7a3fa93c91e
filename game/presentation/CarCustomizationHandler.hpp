#pragma once
// Puts a stored customization on a car, in the lobby's preview and in
// gameplay alike: paint on the body, the windows and the rims, the ride
// height on the wheel mounts, the camber on the wheels themselves and the
// text on the number plates.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class CarCustomizationItem;
struct CustomizationData;
class Wheel;

enum class CarPart { None = 0, Body = 1, Windows = 2, Wheels = 3 };

class CarCustomizationHandler : public engine::Component {
 public:
  void Start() override;

  // `carData` (may be null) gives the car's scale of its wheel models.
  void ApplySettings(const CustomizationData& userData, const CarCustomizationItem* carData);
  // Each renderer of the part gets its own copy of the painted material, red, green and blue
  // from `color`, its alpha kept.
  void SetColor(CarPart part, engine::Color color);
  // Mount heights: the heights the template gave plus `clearance` metres.
  void SetClearance(float clearance);
  // Wheel tilt about the car's forward axis, degrees (the top leans in for positive). A positive
  // tilt also moves each mount out by radius × tan(tilt), so the wheel's top stays under its arch.
  void SetWheelsAngle(float degrees);
  // Fits wheel model `wheelId` (a Wheels template) on every wheel, scaled by `size`;
  // the one already fitted is left as it is. An unknown model keeps the wheels.
  void SetWheels(std::int32_t wheelId, float size);
  // The plate shows `number`, or the catalog's number of the car when it is empty.
  void SetNumber(std::string number);
  const std::string& Number() const { return _number; }
  std::int32_t CurrentWheelId() const { return _currentWheelId; }
  // How many wheel models were fitted so far.
  int WheelLoads() const { return _wheelLoads; }

 private:
  void Remember();
  // Each mount where the template put it, moved by the clearance and the camber's offset.
  void PlaceMounts();

  std::vector<Wheel*> _wheels;
  std::vector<glm::vec3> _startMounts;
  float _clearance = 0;
  float _camber = 0;
  bool _remembered = false;
  std::string _number;
  std::int32_t _currentWheelId = 0;  // 0: the car's own generated wheels
  float _currentWheelSize = 0;
  int _wheelLoads = 0;
};

}  // namespace game
