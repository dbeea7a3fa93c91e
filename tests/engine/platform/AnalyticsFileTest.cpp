/*
 * Drives one writer through consent off, on and off again, then reads the file back and parses
 * each line as JSON, so a refused event is checked both by its return value and by its absence
 * from the file.
 */
#include "engine/platform/AnalyticsFile.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsFileTest, WritesOneJsonLinePerEventOnlyWithConsent) {
  const std::string path = "/tmp/streetline-analytics-" + std::to_string(::getpid()) + ".jsonl";
  std::remove(path.c_str());
  engine::platform::AnalyticsFile file(path);
  EXPECT_FALSE(file.Write("oferwall_open"));
  EXPECT_TRUE(Lines(path).empty());

  file.SetConsent(true);
  EXPECT_TRUE(file.Write("oferwall_open"));
  EXPECT_TRUE(file.Write("oferwall_reward", {{"rewardAmount", "200"}, {"note", "a\"b\nc\xff"}}));
  file.SetConsent(false);
  EXPECT_FALSE(file.Write("oferwal_close"));

  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first.at("event"), "oferwall_open");
  EXPECT_TRUE(first.at("params").empty());
  EXPECT_EQ(first.at("time").get<std::string>().size(), 20u);
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second.at("params").at("rewardAmount"), "200");
  // The five bytes compared are a, quote, b, newline, c. The 0xff after them is not valid UTF-8,
  // so its stored form is left open. The newline must be written escaped, or the file would hold
  // more than two lines.
  EXPECT_EQ(second.at("params").at("note").get<std::string>().substr(0, 5), "a\"b\nc");
  std::remove(path.c_str());
}

}  // namespace
