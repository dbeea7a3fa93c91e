// Replays the fuzz corpus of stored values so that every seed and every
// finding stays covered by the ordinary test run.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "fuzz/StoredValuesFuzz.hpp"

namespace {

namespace fs = std::filesystem;

TEST(StoredValuesCorpusTest, EverySeedReadsWithoutCrashingAndReadsBack) {
  const fs::path corpus = fs::path(STREETLINE_SOURCE_CONTENT).parent_path() / "fuzz" / "corpus" / "stored_values";
  // Unreadable texts are the point of the corpus; their error lines are expected.
  const auto level = engine::log::GetLevel();
  engine::log::SetLevel(engine::log::Level::Off);
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(fuzz_stored_values::ReadStoredValues(bytes)) << entry.path();
    ++replayed;
  }
  engine::log::SetLevel(level);
  EXPECT_GT(replayed, 0) << "no corpus in " << corpus;
}

}  // namespace
