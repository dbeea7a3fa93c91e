#pragma once
// The frame of a driving scenario: a proving-ground scene with one car and a
// scripted driver, stepped through the real frame loop, with telemetry
// printed as one JSON object per line.
#include <string>

#include "engine/core/SvgPlot.hpp"
#include "game/scenarios/TestGround.hpp"

#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {

class CarController;

class CarScenarioRun {
 public:
  CarScenarioRun(ScenarioContext& context, std::string scenario, double defaultSeconds);

  // Builds the ground, spawns the car and waits until it has settled; false
  // (logged) when it cannot. Each call starts again on a fresh ground. With
  // --plot FILE.svg a named `phase` also gets a plot of its own, FILE-phase.svg.
  bool Start(const ProvingGround& ground = {}, const std::string& phase = {});
  // One frame; false once the game is quitting or the car has left the ground (said on the output).
  bool Frame();
  bool LeftGround() const { return _leftGround; }
  // Game seconds since Start.
  double Time() const;
  bool TimeUp() const { return Time() >= _seconds; }
  // The phase's own plot begins here (after the run-up to a test speed).
  void FocusPlot();
  // Telemetry every half second of game time (call every frame).
  void MaybeTelemetry();
  void Print(const std::string& fields) const;
  // A stage line, and with --stage-shots its picture: the camera stands at `eye` (metres in
  // the car's frame: x right, y up, z forward) looking at the car, then follows it again.
  // `extra` adds JSON members ("\"k\":v,...") to the line.
  void StageShot(const std::string& name, glm::vec3 eye, const std::string& extra = {});
  // The closing line: `fields` are the scenario's measurements.
  // Writes the plot when --plot asked for one.
  void Summary(const std::string& fields);

  CarController& Car() const { return *_car; }
  ScriptedDriver& Driver() { return _driver; }
  int CarId() const { return _carId; }

 private:
  void Sample(engine::SvgPlot& plot, double t) const;
  // Writes the finished phase's plot, if it has one.
  void EndPhase();

  ScenarioContext& _context;
  std::string _scenario;
  double _seconds;
  int _carId;
  CarController* _car = nullptr;
  bool _leftGround = false;
  double _plotOffset = 0;  // earlier runs' seconds, so every Start continues the plot's time axis
  engine::SvgPlot _plot;
  std::string _phase;
  engine::SvgPlot _phasePlot;
  double _phaseStart = 0;  // game seconds since Start where the phase's plot begins
  ScriptedDriver _driver;
  double _startTime = 0;
  glm::vec3 _startPosition{0.0f};
  double _nextTelemetry = 0;
};

// A measurement for a summary line: "null" when it was never taken (negative).
std::string JsonNumberOrNull(double value, int decimals = 2);

}  // namespace game
