/*
 * Keeps one optional override address in lasting state, where an empty string means none, and
 * answers both address queries from it before turning to GameSettings.
 */
#include "game/net/ServerEndpoints.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

std::string& Override() { return LastingState<std::string>(); }

}  // namespace

bool ServerEndpoints::SetOverride(const std::string& url, std::string& error) {
  // A refused address leaves any earlier override in place. The prefix test also guarantees that
  // url.back() below has a character to read.
  if (url.rfind("https://", 0) != 0 || !engine::platform::UrlOpener::IsOpenable(url)) {
    error = "the server must be an https:// address, not '" + url + "'";
    return false;
  }
  Override() = url.back() == '/' ? url : url + "/";
  return true;
}

void ServerEndpoints::ClearOverride() { Override().clear(); }
bool ServerEndpoints::HasOverride() { return !Override().empty(); }

std::string ServerEndpoints::ConfigBase() {
  if (HasOverride()) return Override();
  return GameSettings::Instance()->ConfigServer;
}

std::string ServerEndpoints::ApiHost(int port) {
  // The override already carries its own port, so the port argument is ignored here.
  if (HasOverride()) return Override();
  return "https://" + GameSettings::Instance()->ApiServerHost + ":" + std::to_string(port) + "/";
}

}  // namespace game
