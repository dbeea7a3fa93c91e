/*
 * Runs the game's own executable again as a child process with a given argument list. Start uses
 * the replacement launcher when one is set and Spawn otherwise. Spawn drops finished children from
 * the shared list, stops there in a headless run, and otherwise starts the child without waiting
 * for it.
 */
#include "engine/platform/SelfLauncher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

extern char** environ;

namespace engine::platform {
namespace {

std::function<bool(const std::vector<std::string>&)>& Launcher() {
  static std::function<bool(const std::vector<std::string>&)> launcher;
  return launcher;
}

// Runs that were started and may not have exited yet.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

bool Spawn(const std::vector<std::string>& arguments) {
  std::erase_if(Children(), [](pid_t pid) {
    // waitpid with WNOHANG gives 0 while a child still runs, so only running ones stay listed;
    // asking also reaps an exited child.
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
  if (Runtime::Get().Headless()) {
    log::Info("[SelfLauncher::Start] Headless run: starting no other run");
    return false;
  }
  std::vector<std::string> args{"streetline"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of args, so args must not change before the spawn.
  // posix_spawn needs the closing null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
    log::Warning("[SelfLauncher::Start] The game could not start another run of itself");
    return false;
  }
  Children().push_back(pid);
  return true;
}

}  // namespace

bool SelfLauncher::Start(const std::vector<std::string>& arguments) {
  return Launcher() ? Launcher()(arguments) : Spawn(arguments);
}

void SelfLauncher::SetLauncher(std::function<bool(const std::vector<std::string>&)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace engine::platform
