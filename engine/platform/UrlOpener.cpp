/*
 * Checks a web address and hands it to a launcher, by default the xdg-open program started as a
 * child process. Open refuses what IsOpenable rejects, then picks the replacement launcher if one
 * is set. Each desktop launch first reaps openers that have exited, since nothing waits for them
 * when they start.
 */
#include "engine/platform/UrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

extern char** environ;

namespace engine::platform {
namespace {

// Openers that were started and may not have exited yet.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapExited() {
  auto& children = Children();
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

std::function<void(const std::string&)>& Launcher() {
  static std::function<void(const std::string&)> launcher;
  return launcher;
}

void LaunchDesktopOpener(const std::string& url) {
  ReapExited();
  if (Runtime::Get().Headless()) {
    log::Info("[UrlOpener::Open] Headless run: not opening {0}", url);
    return;
  }
  // The argv array wants writable char pointers, so both strings are local copies; the program
  // itself is searched for in PATH.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log::Warning("[UrlOpener::Open] No browser could be started for {0}", url);
    return;
  }
  Children().push_back(pid);
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  std::string_view rest;
  if (lower(url.substr(0, 8)) == "https://") rest = url.substr(8);
  else if (lower(url.substr(0, 7)) == "http://") rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  // Taken as unsigned, bytes above 0x7f do not turn negative and so are not mistaken for control
  // characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    log::Warning("[UrlOpener::Open] Refused to open '{0}': only http(s) addresses are opened", url);
    return false;
  }
  log::Info("[UrlOpener::Open] Opening {0}", url);
  if (Launcher()) Launcher()(url);
  else LaunchDesktopOpener(url);
  return true;
}

void UrlOpener::SetLauncher(std::function<void(const std::string&)> launcher) { Launcher() = std::move(launcher); }

}  // namespace engine::platform
