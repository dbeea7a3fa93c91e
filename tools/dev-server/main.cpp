// streetline-dev-server: the game's online services on this machine.
//   streetline-dev-server [--port N] [--data DIR] [--fixtures DIR] [--fault MODE] [--stall-seconds S]
// Prints the address and the certificate to trust, then serves until Ctrl+C.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/dev-server/DevServer.hpp"

namespace {

// Turns command-line options into server settings, starts the server and keeps the main thread
// waiting until a signal asks it to stop. Defaults go in first, so each option overrides one and a
// repeated option's last value wins. SIGINT and SIGTERM only set this flag, since little else is
// permitted in a signal handler; the wait loop in main sees it and does the actual shutdown.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage(const char* problem) {
  std::fprintf(stderr,
               "streetline-dev-server: %s\n"
               "usage: streetline-dev-server [--port N] [--data DIR] [--fixtures DIR] [--fault MODE] "
               "[--stall-seconds S]\n"
               "fault modes: none 500 stall trickle malformed wrong-type huge bad-certificate\n",
               problem);
  // Exit status 2 marks a bad command line, while main returns 1 when the server fails to start.
  return 2;
}

std::string DefaultDataDir() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset; otherwise the path would begin at the
  // filesystem root.
  if (state && *state) return std::string(state) + "/streetline/dev-server";
  if (home && *home) return std::string(home) + "/.local/state/streetline/dev-server";
  return "dev-server-data";
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServerOptions options;
  options.dataDir = DefaultDataDir();
  options.fixturesDir = STREETLINE_DEV_SERVER_FIXTURES;
  options.port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::puts("usage: streetline-dev-server [--port N] [--data DIR] [--fixtures DIR] [--fault MODE] [--stall-seconds S]");
      return 0;
    }
    // This runs before the name is checked, so a lone "--bogus" reports a missing value, not an
    // unknown option.
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      // Text left after the digits is refused, so "80x" fails instead of becoming 80.
      if (!end || *end || port < 0 || port > 65535) return Usage("the port must be 0 to 65535");
      options.port = static_cast<int>(port);
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--fixtures") {
      options.fixturesDir = value;
    } else if (arg == "--fault") {
      if (!devserver::ParseFault(value, options.fault)) return Usage(("unknown fault mode " + value).c_str());
    } else if (arg == "--stall-seconds") {
      char* end = nullptr;
      options.stallSeconds = std::strtod(value.c_str(), &end);
      if (!end || *end || options.stallSeconds < 0) return Usage("the stall must be a number of seconds");
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  devserver::DevServer server;
  std::string error;
  if (!server.Start(options, error)) {
    std::fprintf(stderr, "streetline-dev-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("serving %s (fault: %s)\ntrust with: streetline --server %s --ca-file %s\n", server.BaseUrl().c_str(),
              std::string(devserver::FaultName(server.CurrentFault())).c_str(), server.BaseUrl().c_str(),
              server.CaFile().c_str());
  // Piped output is normally block-buffered, so without this flush a reader would not see the
  // address while the server runs.
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
