#pragma once
// Pictures from the server: downloads with retries, and the PNG-in-base64 text
// form the profile keeps them in.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/core/Image.hpp"

namespace game {

class TextureHelper {
 public:
  static constexpr int Attempts = 10;
  static constexpr float DelaySeconds = 5;  // game time between attempts

  // Up to Attempts tries; `failed` (may be empty) after the last one.
  static engine::Routine DownloadTexture(std::string link, std::function<void(engine::Image)> completed,
                                         std::function<void()> failed);
  // nullopt for text that is not base64 of a PNG.
  static std::optional<engine::Image> ConvertStringToTexture(const std::string& text);
  static std::string ConvertTextureToString(const engine::Image& texture);
};

}  // namespace game
