/*
 * Checks encoding and decoding against fixed pairs that cover each padding length, then over every
 * byte value, and checks that malformed text decodes to nullopt instead of partial bytes.
 */
#include "engine/storage/Base64.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, KnownVectorsRoundTrip) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(engine::base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(engine::base64::Decode(encoded), Bytes(plain)) << encoded;
  }
  // 256 is 85 * 3 + 1, so this text ends in two padding signs after 85 full groups.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(engine::base64::Decode(engine::base64::Encode(all)), all);
}

TEST(Base64Test, MalformedTextIsRefused) {
  for (const char* text : {"Zg=", "Zg", "Z===", "====", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "=Zm9"})
    EXPECT_EQ(engine::base64::Decode(text), std::nullopt) << text;
}

}  // namespace
