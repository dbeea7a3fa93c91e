/*
 * Stores a colour in an archive as HTML text, with one Field call serving both saving and loading.
 */
#include "game/foundation/ColorJsonConverter.hpp"

#include "engine/core/Log.hpp"

namespace game {

void ColorJsonConverter::Field(engine::Archive& a, std::string_view name, engine::Color& color) {
  if (a.IsSaving()) {
    std::string text = WriteJson(color);
    a.Field(name, text);
    return;
  }
  // A missing field keeps the colour the member already has.
  if (!a.Has(name)) return;
  std::string text;
  a.Field(name, text);
  // Text from a failed read is not parsed.
  if (!a.Failed()) ReadJson(text, color);
}

std::string ColorJsonConverter::WriteJson(const engine::Color& color) { return color.ToHtml(); }

bool ColorJsonConverter::ReadJson(std::string_view text, engine::Color& color) {
  if (engine::Color::FromHtml(text, color)) return true;
  engine::log::Error("[ColorJsonConverter::ReadJson] Can't parse '{0}'", text);
  return false;
}

}  // namespace game
