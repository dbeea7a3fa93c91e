#pragma once
// The frame of a driving scenario: a proving-ground scene with one car and a
// scripted driver, stepped through the real frame loop, with telemetry
// printed as one JSON object per line.
#include <string>

#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {

class CarController;

class CarScenarioRun {
 public:
  CarScenarioRun(ScenarioContext& context, std::string scenario, double defaultSeconds);

  // Builds the ground, spawns the car and waits until it has settled; false (logged) when it cannot.
  bool Start();
  // One frame; false once the game is quitting.
  bool Frame();
  // Game seconds since Start.
  double Time() const;
  bool TimeUp() const { return Time() >= _seconds; }
  // Telemetry every half second of game time (call every frame).
  void MaybeTelemetry();
  void Print(const std::string& fields) const;
  // The closing line: `fields` are the scenario's measurements.
  void Summary(const std::string& fields) const;

  CarController& Car() const { return *_car; }
  ScriptedDriver& Driver() { return _driver; }
  int CarId() const { return _carId; }

 private:
  ScenarioContext& _context;
  std::string _scenario;
  double _seconds;
  int _carId;
  CarController* _car = nullptr;
  ScriptedDriver _driver;
  double _startTime = 0;
  double _nextTelemetry = 0;
};

// A measurement for a summary line: "null" when it was never taken (negative).
std::string JsonNumberOrNull(double value, int decimals = 2);

}  // namespace game
