/*
 * Turns the command line into one run and its exit code: 2 for bad arguments, 1 when folders or
 * content are missing, otherwise what the chosen mode returns. Help, version and the content check
 * leave before the player's folders are created.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameLoop.hpp"
#include "app/UserPaths.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "game/scenarios/ContentCheck.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "streetline: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    engine::Resources::SetContentRoot(engine::Resources::FindContentRoot(argv[0]));
    std::fputs(app::HelpText(game::ScenarioRegistry::Names(), engine::Runtime::Get().SceneNames()).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("streetline %s\n", STREETLINE_VERSION);
    return 0;
  }

  engine::log::SetLevel(options.logLevel);
  if (options.checkContent) {
    engine::Resources::SetContentRoot(engine::Resources::FindContentRoot(argv[0]));
    return game::ContentCheck::Run(*options.checkContent);
  }
  const app::UserPaths paths = app::UserPaths::FromEnvironment();
  if (!paths.Create(error)) {
    std::fprintf(stderr, "streetline: %s\n", error.c_str());
    return 1;
  }
  // Opened once the state folder exists and before the content check, so a failed check can reach
  // the log file as well as stderr.
  engine::log::OpenFile(paths.state);
  engine::Resources::SetContentRoot(engine::Resources::FindContentRoot(argv[0]));
  if (!engine::Resources::CheckContentRoot(error)) {
    engine::log::Error("[main] Can't start: {0}", error);
    std::fprintf(stderr, "streetline: %s\n", error.c_str());
    return 1;
  }
  engine::log::Info("[main] Streetline {0}, content in '{1}'", STREETLINE_VERSION, engine::Resources::ContentRoot());

  // The loop is a temporary, destroyed at the end of this statement, so the flush below also
  // covers what its destructor logs.
  const int code = app::GameLoop(options, paths).Run();
  engine::log::Flush();
  return code;
}
