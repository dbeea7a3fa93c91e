/*
 * Feeds each saved fuzz input through its fuzz function as an ordinary test case. The replay
 * checks no result beyond opening the file: an input passes if the call comes back without
 * crashing. The file list is built while tests are registered, and a separate test guards against
 * that list being too short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "fuzz/CsvFuzz.hpp"
#include "fuzz/LocalizationFuzz.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace {

namespace fs = std::filesystem;

struct CorpusFile {
  std::string target;
  fs::path path;
};

void PrintTo(const CorpusFile& file, std::ostream* os) { *os << file.target << "/" << file.path.filename().string(); }

std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  for (const char* target : {"csv", "localization"}) {
    const fs::path dir = fs::path(STREETLINE_SOURCE_CONTENT).parent_path() / "fuzz" / "corpus" / target;
    // With an error code, a missing directory yields no entries instead of an exception during
    // test registration.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (entry.is_regular_file()) files.push_back({target, entry.path()});
    }
  }
  // Directory order is unspecified; sorting keeps the test order stable.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

class FuzzCorpusReplay : public testing::TestWithParam<CorpusFile> {
 protected:
  void SetUp() override {
    // Saved so that TearDown can restore it for the tests that follow.
    _level = engine::log::GetLevel();
    engine::log::SetLevel(engine::log::Level::Off);
    game::SingletonRegistry::ResetAll();
  }
  void TearDown() override {
    game::SingletonRegistry::ResetAll();
    engine::log::SetLevel(_level);
  }

  engine::log::Level _level = engine::log::Level::Info;
};

TEST_P(FuzzCorpusReplay, RunsThroughItsTarget) {
  // Binary mode keeps line ends and odd bytes exactly as stored.
  std::ifstream file(GetParam().path, std::ios::binary);
  ASSERT_TRUE(file) << GetParam().path;
  std::ostringstream data;
  data << file.rdbuf();
  if (GetParam().target == "csv") {
    fuzz_csv::ParseAsCatalogs(data.str());
  } else {
    fuzz_localization::LoadAndLookUp(data.str());
  }
}

// Without files there would be no replay tests, and so nothing to fail.
TEST(FuzzCorpusTest, CorporaAreSeeded) {
  std::size_t csv = 0, localization = 0;
  for (const CorpusFile& file : CorpusFiles()) (file.target == "csv" ? csv : localization)++;
  EXPECT_GE(csv, 15u);
  EXPECT_GE(localization, 1u);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusReplay, testing::ValuesIn(CorpusFiles()), [](const auto& info) {
  // The extension is dropped, so two inputs of one target that differ only there would clash, and
  // GoogleTest rejects duplicate names.
  std::string name = info.param.target + "_" + info.param.path.stem().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
