/*
 * Runs one table of addresses through both the check and the opening call, with a recording
 * launcher installed, so the two answers must agree and the number of launches must match the
 * openable rows.
 */
#include "engine/platform/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::platform::UrlOpener;

TEST(UrlOpenerTest, OpensOnlyPlainWebAddresses) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://127.0.0.1:8443/games/night-tram", true},
      {"HTTP://example.org/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://-oProxyCommand=x", false},
      {"https://host/a b", false},
      {"https://host/a;\nrm -rf ~", false},
      {"ftp://host/x", false},
      {"", false},
  };
  std::vector<std::string> launched;
  UrlOpener::SetLauncher([&](const std::string& url) { launched.push_back(url); });
  std::size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable);
    EXPECT_EQ(UrlOpener::Open(c.url), c.openable);
    expected += c.openable;
  }
  // The launcher is static and holds a reference to the local vector, so it is replaced before the
  // ASSERT below can return early and leave it dangling.
  UrlOpener::SetLauncher({});
  ASSERT_EQ(launched.size(), expected);
  EXPECT_EQ(launched[0], "https://127.0.0.1:8443/games/night-tram");
}

}  // namespace
