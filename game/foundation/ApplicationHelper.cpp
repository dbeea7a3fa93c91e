/*
 * Answers the touch layout question from the environment and passes quit requests to the runtime.
 */
#include "game/foundation/ApplicationHelper.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace game {

bool ApplicationHelper::IsMobilePlatform() {
  // An unset variable gives null, which counts as no.
  const char* touch = std::getenv("STREETLINE_TOUCH");
  return touch && std::string_view(touch) == "1";
}

void ApplicationHelper::Quit() {
  engine::log::Info("[ApplicationHelper::Quit] Quit");
  engine::Runtime::Get().RequestQuit();
}

}  // namespace game
