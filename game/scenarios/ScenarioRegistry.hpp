#pragma once
// Scripted whole-game runs (`streetline --scenario NAME`): a scenario drives
// the frame loop itself, prints what it measures, and returns the exit code.
//   STREETLINE_SCENARIO("accel", RunAccel);   // int RunAccel(game::ScenarioContext&)
#include <functional>
#include <string>
#include <vector>

namespace game {

struct ScenarioOptions {
  int carId = -1;         // --car; -1: the scenario's own choice
  double speedKph = 0;    // --speed; 0: the scenario's own choice
  double seconds = 0;     // --seconds; 0: the scenario's own length
  std::string screenshot; // --screenshot
  std::string stageShots; // --stage-shots: a folder for a PNG of each stage
  std::string plot;       // --plot: an SVG of a vehicle scenario's telemetry
  std::string from, to;   // --from X,Z --to X,Z: the ends of a drive, as given
  int race = -1;          // --race: the race a race scenario runs
  std::string driver;     // --driver: how the scripted player drives (strong, weak)
  std::string replay;     // --replay: the replay file to run again
};

class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  // One frame of the real loop (input, update, physics, render when windowed); false once quitting.
  virtual bool Frame() = 0;
  // Seconds of frames run so far (real time, or the virtual clock when headless).
  virtual double Elapsed() const = 0;
  // Starts the game from its startup scene, as a normal start does.
  virtual void StartGame() = 0;
  // Saves the frame being made as a PNG (nothing without a window).
  virtual void Screenshot(const std::string& path) = 0;
  // Runs frames until the named scene is active; false if it never comes within `maxSeconds`.
  bool RunUntilScene(const std::string& name, double maxSeconds = 30);
  // One line of output on stdout (telemetry, steps).
  void Print(const std::string& line) const;

  ScenarioOptions options;
};

class ScenarioRegistry {
 public:
  using Scenario = std::function<int(ScenarioContext&)>;
  static bool Register(std::string name, Scenario scenario);
  static bool Has(const std::string& name);
  static int Run(const std::string& name, ScenarioContext& context);
  static std::vector<std::string> Names();
};

}  // namespace game

#define STREETLINE_SCENARIO_CONCAT2(a, b) a##b
#define STREETLINE_SCENARIO_CONCAT(a, b) STREETLINE_SCENARIO_CONCAT2(a, b)
#define STREETLINE_SCENARIO(name, function)                                  \
  [[maybe_unused]] static const bool STREETLINE_SCENARIO_CONCAT(kScenario_, __LINE__) = \
      ::game::ScenarioRegistry::Register(name, function)
