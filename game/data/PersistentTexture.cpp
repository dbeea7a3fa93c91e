/*
 * Stores a picture as text by encoding it to PNG and then Base64, and reverses both steps on
 * reading. A text that fails either step is logged and gives nullopt, which makes the base class
 * fall back to its default.
 */
#include "game/data/PersistentTexture.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Base64.hpp"
#include "game/data/StoredText.hpp"

namespace game {

std::optional<engine::Image> PersistentTexture::GetValue(const std::string& key, IPersistentDataHandler& handler) {
  const std::string text = handler.GetString(key);
  std::optional<engine::Image> image;
  if (text.empty()) {
    // An empty text is a valid stored value here, so it gives an empty picture and logs nothing.
    image = engine::Image();
  } else if (const auto png = engine::base64::Decode(text)) {
    image = engine::Image::DecodePng(*png);
    if (!image) return stored_text::ReportUnreadable("PersistentTexture", key, text, "not a PNG picture");
  } else {
    return stored_text::ReportUnreadable("PersistentTexture", key, text, "not Base64");
  }
  // PNG data carries no filter mode, so it is set again after each successful read.
  image->Filter = engine::FilterMode::Point;
  return image;
}

void PersistentTexture::SetValue(const std::string& key, const engine::Image& value, IPersistentDataHandler& handler) {
  const auto png = value.EncodePng();
  // No bytes are expected from an empty picture; from a non-empty one they mean that encoding
  // failed.
  if (png.empty() && !value.IsEmpty())
    engine::log::Error("[PersistentTexture::SetValue] The picture for '{0}' can't be encoded; an empty one is stored",
                       key);
  handler.SetString(key, engine::base64::Encode(png));
}

}  // namespace game
