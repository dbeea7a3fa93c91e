/*
 * Turns HTML colour text into a colour, with a logged fallback so callers need no error handling.
 */
#include "game/data/ColorHelper.hpp"

#include "engine/core/Log.hpp"

namespace game {

engine::Color ColorHelper::GetColor(std::string_view html) {
  engine::Color color;
  if (engine::Color::FromHtml(html, color)) return color;
  engine::log::Error("[ColorHelper::GetColor] Can't parse '{0}'", html);
  return engine::Color::White();
}

}  // namespace game
