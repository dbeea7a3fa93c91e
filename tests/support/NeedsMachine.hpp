#pragma once
// For tests that need something of the machine (a GL context). On a developer's
// machine without it the test is skipped; in CI (CI=true) its absence is a failure,
// so a broken context or a crash can never pass as a skip.
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace test_support {

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

}  // namespace test_support

// Use where GTEST_SKIP() would go: returns from the test body or SetUp.
#define STREETLINE_NEEDS(available, what)                                            \
  if (!(available)) {                                                               \
    if (test_support::InCi()) GTEST_FAIL() << "CI needs " << what << "; it is missing"; \
    GTEST_SKIP() << "no " << what << " on this machine";                            \
  }
