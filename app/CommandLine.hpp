#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<double> seconds;
  engine::log::Level logLevel = engine::log::Level::Info;
  std::string scene;
  std::string scenario;
  int carId = -1;
  double speedKph = 0;  // --speed KMH; 0: the scenario's own
  int race = -1;        // --race ID
  std::string driver;   // --driver NAME
  std::optional<std::uint32_t> seed;  // --seed N
  std::string screenshot;
  std::string stageShots;  // --stage-shots DIR
  std::string plot;        // --plot FILE.svg
  std::string replay;      // --replay FILE
  std::string from, to;    // --from X,Z --to X,Z
  std::string server;      // --server URL (else STREETLINE_SERVER)
  std::string caFile;      // --ca-file PATH
  std::optional<bool> fullscreen;  // --fullscreen / --windowed
  int width = 0, height = 0;       // --resolution WxH
  std::optional<std::string> checkContent;
  bool fpsReport = false;
  std::optional<int> quality;  // --quality LEVEL: 0 (low) .. 3 (ultra), over the options' choice  // --fps-report: frame times, cores and memory at exit
};

// Fills `options`; on a bad command line returns false with one line naming the problem.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);
// Flags that do nothing without another one, one line each.
std::vector<std::string> UsageWarnings(const Options& options);
std::string HelpText(const std::vector<std::string>& scenarios, const std::vector<std::string>& scenes);

}  // namespace app
