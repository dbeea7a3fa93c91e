#pragma once
// The speed-test strip's stopwatch: from the moment the throttle goes down it
// logs the speed marks, the engine's limit and the timed distances, and shows
// the run's figures on screen so a designer reads 0-100 and top speed in the game.
#include <array>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "game/city/SpeedStripLoader.hpp"

namespace engine {
class UiText;
}

namespace game {

class CarController;

// What one run measured, from the throttle going down.
struct SpeedRunFigures {
  static constexpr auto kDistances = SpeedStripLoader::kTimedDistances;
  bool started = false;
  bool rolling = false;  // started above walking pace: no 0-100
  double seconds = 0;
  float kph = 0;
  float metres = 0;  // from the start point
  float topKph = 0;
  std::optional<double> zeroToHundred;
  std::array<std::optional<double>, 4> distanceSeconds;

  std::string Text() const;
};

class SpeedTestController : public engine::Component {
 public:
  static constexpr float Error = 0.25f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // Runs the strip again from the start line.
  void Restart();

  const SpeedRunFigures& Figures() const { return _figures; }

 private:
  CarController* Car();
  void StartRun(CarController& car);
  void RecordStep();
  void BuildPanel();

  CarController* _currentCar = nullptr;
  double _startTime = 0;
  bool _state = false;
  bool _speedLimitState = false;
  float _magnitude = 0;
  glm::vec3 _startPos{0.0f};
  SpeedRunFigures _figures;
  engine::UiText* _panelText = nullptr;
};

}  // namespace game
