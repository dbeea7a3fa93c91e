/*
 * Turns the program's arguments into an Options value, and holds the help text and the warnings
 * about flags that lack a partner. ParseCommandLine walks the arguments once, left to right, and
 * writes straight into the caller's Options; it stops at the first problem, so after a failure the
 * Options may be partly filled. A clash between --replay and --scenario is caught at whichever
 * comes second, while UsageWarnings looks at the finished Options. Numbers are read with
 * std::from_chars, and text left over after the number makes the value bad.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace app {
namespace {

// Takes the whole string or nothing: "2.5" passes, "2.5s" fails because ptr stops before the end,
// and an empty text fails with an error code. from_chars also accepts "inf" and "nan", hence the
// isfinite test. On false, out may already be changed: "-5" writes -5 first. --speed uses this
// too, so nothing here is tied to time.
bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// ParseCommandLine tests these limits, not ParseResolution, so a well-formed size outside them
// gets a message that names the limits.
constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;

// Splits at the first lower-case 'x': "1280x720" gives 1280 and 720. Each number must fill its
// side exactly, so "1280x", "x720" and "1280x720x2" all fail, the last because the second number
// stops at the next 'x'. On false, w and h may already be changed.
bool ParseResolution(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto a = std::from_chars(begin, begin + x, w);
  auto b = std::from_chars(begin + x + 1, begin + text.size(), h);
  return a.ec == std::errc() && a.ptr == begin + x && b.ec == std::errc() && b.ptr == begin + text.size();
}

}  // namespace

// An option given twice keeps its later value. --help and --version only set a flag, so a bad
// option after them still fails the whole line.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i onto it; the loop's ++i then steps past both. An
    // argument that begins with "--" is not taken: "--scene --headless" reports that --scene needs
    // a value. A single dash is let through, so "--speed -5" gets as far as the range check. arg
    // was bound before i moves, so it still names the option in later messages.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "option '" + arg + "' needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--windowed") o.fullscreen = false;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--fps-report") o.fpsReport = true;
    else if (arg == "--seconds") {
      if (!value(v)) return false;
      // Parsed into a local, so o.seconds stays unset unless the value is good. 0 is good and is
      // not the same as unset.
      double seconds = 0;
      if (!ParseSeconds(v, seconds)) {
        error = "bad value '" + v + "' for --seconds: expected a number of seconds";
        return false;
      }
      o.seconds = seconds;
    } else if (arg == "--log-level") {
      if (!value(v)) return false;
      if (!engine::log::ParseLevel(v, o.logLevel)) {
        error = "bad value '" + v + "' for --log-level: expected trace, debug, info, warning, error or off";
        return false;
      }
    } else if (arg == "--resolution") {
      if (!value(v)) return false;
      if (!ParseResolution(v, o.width, o.height)) {
        error = "bad value '" + v + "' for --resolution: expected WIDTHxHEIGHT, e.g. 1280x720";
        return false;
      }
      // 320x240 and 16384x16384 just pass. As an accepted width is above 0, a width of 0 can go on
      // meaning that no size was given.
      if (o.width < kMinWidth || o.height < kMinHeight || o.width > kMaxSide || o.height > kMaxSide) {
        error = fmt::format("bad value '{0}' for --resolution: the window is at least {1}x{2} and at most {3}x{3}", v,
                            kMinWidth, kMinHeight, kMaxSide);
        return false;
      }
    } else if (arg == "--quality") {
      if (!value(v)) return false;
      static constexpr const char* kLevels[] = {"low", "medium", "high", "ultra"};
      // A level goes by its name or its number: "high" and "2" both store 2. The texts differ from
      // each other, so at most one level matches and the loop needs no break.
      for (int level = 0; level < 4; ++level)
        if (v == kLevels[level] || v == std::to_string(level)) o.quality = level;
      if (!o.quality) {
        error = "bad value '" + v + "' for --quality: expected low, medium, high or ultra";
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(o.scene)) return false;
    } else if (arg == "--scenario") {
      if (!value(o.scenario)) return false;
      // The --replay branch makes the same test, since the two options may come in either order.
      // "--scenario replay" agrees with --replay and passes.
      if (!o.replay.empty() && o.scenario != "replay") {
        error = "--replay runs a replay of its own: leave out --scenario " + o.scenario;
        return false;
      }
    } else if (arg == "--car") {
      if (!value(v)) return false;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), o.carId);
      // Negative ids are refused because -1, the default, stands for no car chosen; 0 is accepted.
      if (ec != std::errc() || ptr != v.data() + v.size() || o.carId < 0) {
        error = "bad value '" + v + "' for --car: expected a car id";
        return false;
      }
    } else if (arg == "--speed") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, o.speedKph) || o.speedKph > 400) {
        error = "bad value '" + v + "' for --speed: expected km/h from 0 to 400";
        return false;
      }
    } else if (arg == "--race") {
      if (!value(v)) return false;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), o.race);
      // Unlike a car id, a race id of 0 is refused.
      if (ec != std::errc() || ptr != v.data() + v.size() || o.race <= 0) {
        error = "bad value '" + v + "' for --race: expected a race id";
        return false;
      }
    } else if (arg == "--driver") {
      if (!value(o.driver)) return false;
      if (o.driver != "strong" && o.driver != "weak") {
        error = "bad value '" + o.driver + "' for --driver: expected strong or weak";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      // The unsigned 32-bit type sets the range: 4294967296 is reported as out of range, and
      // from_chars takes no minus sign for an unsigned type, so "-1" fails as well.
      std::uint32_t seed = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || ptr != v.data() + v.size()) {
        error = "bad value '" + v + "' for --seed: expected a whole number from 0 to 4294967295";
        return false;
      }
      o.seed = seed;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (arg == "--stage-shots") {
      if (!value(o.stageShots)) return false;
    } else if (arg == "--plot") {
      if (!value(o.plot)) return false;
    } else if (arg == "--replay") {
      if (!value(o.replay)) return false;
      if (!o.scenario.empty() && o.scenario != "replay") {
        error = "--replay runs a replay of its own: leave out --scenario " + o.scenario;
        return false;
      }
      // A replay runs as the scenario of this name, so GameLoop::Run takes its scenario branch.
      o.scenario = "replay";
    } else if (arg == "--from") {
      if (!value(o.from)) return false;
    } else if (arg == "--to") {
      if (!value(o.to)) return false;
    } else if (arg == "--server") {
      if (!value(o.server)) return false;
    } else if (arg == "--ca-file") {
      if (!value(o.caFile)) return false;
    } else if (arg == "--check-content") {
      // The folder is optional, which gives three states: unset when the option is absent, empty
      // when it stands alone, and the folder when the next argument does not begin with "--".
      o.checkContent = std::string();
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkContent = args[++i];
    } else {
      error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  return true;
}

// Works on the finished Options because the partner flag may stand later on the command line.
// GameLoop::Run logs the lines and carries on.
std::vector<std::string> UsageWarnings(const Options& o) {
  std::vector<std::string> warnings;
  // A scenario silences this warning, since GameLoop::RunScenario hands it the screenshot path.
  if (!o.screenshot.empty() && !o.seconds && o.scenario.empty())
    warnings.push_back("--screenshot saves the last frame of a timed run: add --seconds N, or it is never taken");
  if (!o.stageShots.empty() && o.scenario.empty())
    warnings.push_back("--stage-shots saves the stages of a scenario: add --scenario NAME, or none is taken");
  return warnings;
}

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "none" : out;
}

}  // namespace

std::string HelpText(const std::vector<std::string>& scenarios, const std::vector<std::string>& scenes) {
  // A raw string, so line breaks and spaces are printed as they stand here and the columns are
  // lined up by hand.
  return R"(Usage: streetline [options]

Drive the city, race, and build your garage.

Options:
  --help                 show this help and exit
  --version              show the version and exit
  --windowed             play in a window
  --fullscreen           play full screen
  --resolution WxH       window size, e.g. 1280x720
  --headless             run without window, GL or sound (tests, benchmarks)
  --seconds N            run N seconds, then quit cleanly
  --scene NAME           after start-up, go to scene NAME instead of the lobby
  --scenario NAME        run a scripted scenario
  --car ID               the car a scenario drives
  --speed KMH            the speed of a scenario's run-up (crash)
  --race ID              the race a race scenario runs (bot-race, time-race)
  --driver strong|weak   how the race scenarios drive the player's car
  --seed N               the run's random seed (scenarios use 0 unless told otherwise)
  --screenshot PATH      with --seconds: save the last frame as a PNG
  --stage-shots DIR      with --scenario in a window: a PNG of each stage in DIR
  --replay FILE          run a recorded drive again (replays/ in the data folder)
  --plot FILE.svg        with a vehicle --scenario: telemetry charts against time
  --from X,Z --to X,Z    the ends of a scenario's drive (route)
  --quality LEVEL        low, medium, high or ultra for this run, over the options
  --fps-report           at exit: frames, frame and work times, cores used, peak memory
                         (windowed runs with --seconds print it anyway)
  --log-level LEVEL      trace, debug, info (default), warning, error or off
  --server URL           use the online services at URL (https://host:port/)
  --ca-file PATH         also trust the certificate(s) in PATH (a development server's)
  --check-content [DIR]  parse the catalogs and texts in DIR (default: shipped) and report

Environment:
  STREETLINE_HOME=DIR    keep logs, profile and settings under DIR
  STREETLINE_CONTENT=DIR use the game content in DIR
  STREETLINE_SERVER=URL  as --server, when it is not given

Scenarios: )" + Joined(scenarios) + R"(
Scenes:    )" + Joined(scenes) + "\n";
}

}  // namespace app
