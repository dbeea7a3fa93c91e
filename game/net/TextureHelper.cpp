/*
 * Fetches PNG pictures over the web with retries and converts them to and from base64 text.
 * Pictures decoded here get point filtering, whichever way they came in.
 */
#include "game/net/TextureHelper.hpp"

#include <span>

#include "engine/core/Log.hpp"
#include "engine/net/WebClient.hpp"
#include "engine/storage/Base64.hpp"

namespace game {

engine::Routine TextureHelper::DownloadTexture(std::string link, std::function<void(engine::Image)> completed,
                                               std::function<void()> failed) {
  // Each pass sends a fresh request. A reply that arrives but does not decode as PNG is retried
  // like a failed one.
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    auto request = engine::net::Send(engine::net::WebRequest::Get(link));
    auto requestDone = request->Done();
    co_await requestDone;
    std::string error = request->Error();
    if (request->Succeeded()) {
      const auto& body = request->Body();
      auto picture = engine::Image::DecodePng(
          std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
      if (picture) {
        picture->Filter = engine::FilterMode::Point;
        if (completed) completed(std::move(*picture));
        co_return;
      }
      error = "not a PNG picture";
    }
    engine::log::Error("[TextureHelper::DownloadTexture] {0} {1}", error, link);
    // The wait follows the last attempt too, so with 10 attempts `failed` comes after at least 50
    // seconds of waiting.
    co_await engine::WaitForSeconds{DelaySeconds};
  }
  if (failed) failed();
}

std::optional<engine::Image> TextureHelper::ConvertStringToTexture(const std::string& text) {
  const auto bytes = engine::base64::Decode(text);
  // Bad base64 ends here; good base64 that is not a PNG comes back empty from DecodePng.
  if (!bytes) return std::nullopt;
  auto picture = engine::Image::DecodePng(*bytes);
  if (picture) picture->Filter = engine::FilterMode::Point;
  return picture;
}

std::string TextureHelper::ConvertTextureToString(const engine::Image& texture) {
  return engine::base64::Encode(texture.EncodePng());
}

}  // namespace game
