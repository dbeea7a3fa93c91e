#include "engine/render/Browser.hpp"

#include <gtest/gtest.h>

namespace {

// Links come from servers: only plain web links may reach the desktop's opener.
TEST(BrowserTest, OnlyWebLinksAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/game", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"/usr/bin/xterm", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(engine::Browser::IsWebLink(url), ok) << url;
}

}  // namespace
