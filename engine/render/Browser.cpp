#include "engine/render/Browser.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

bool Browser::IsWebLink(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool scheme = lower.starts_with("https://") || lower.starts_with("http://");
  // Controls and blanks have no place in a link and could split it on the way to the opener.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
  return scheme && clean && url.size() > lower.find("//") + 2;
}

bool Browser::Open(const std::string& url) {
  if (!IsWebLink(url)) {
    log::Warning("[Browser] Refused to open '{0}': not a web link", url);
    return false;
  }
  log::Info("[Browser] Opening {0}", url);
  if (Runtime::Get().Headless()) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::Warning("[Browser] Could not open {0}: {1}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
