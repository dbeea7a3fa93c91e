// Every input kept in fuzz/corpus runs through its target in the normal sanitizer
// build, so an input that once crashed a parser keeps it fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Log.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/InputBindingsFuzz.hpp"
#include "fuzz/ObjectTreeFuzz.hpp"
#include "fuzz/RichTextFuzz.hpp"
#include "fuzz/SettingsFuzz.hpp"
#include "fuzz/StoredValuesFuzz.hpp"
#include "fuzz/WavFuzz.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const std::uint8_t>;

// Each target as its fuzz_<name>.cpp runs it: false is a broken invariant.
const std::map<std::string, std::function<bool(Bytes)>>& Targets() {
  // This static is built on the first call, so the test registration at the bottom can read the
  // table during static initialization. The first three lambdas use the comma operator to drop
  // their parser's result and return true, so such an input fails only by crashing or tripping a
  // sanitizer. The other three can also return false.
  static const std::map<std::string, std::function<bool(Bytes)>> targets = {
      {"object_tree", [](Bytes b) { return fuzz_object_tree::BuildTree(fuzz::Text(b)), true; }},
      {"settings", [](Bytes b) { return fuzz_settings::ReadAndWrite(fuzz::Text(b)), true; }},
      {"input_bindings", [](Bytes b) { return fuzz_input_bindings::LoadAndRead(fuzz::Text(b)), true; }},
      {"wav", [](Bytes b) { return fuzz_wav::ParseClip(b); }},
      {"rich_text", [](Bytes b) { return fuzz_rich_text::ParseLabel(fuzz::Text(b)); }},
      {"stored_values", [](Bytes b) { return fuzz_stored_values::ReadStoredValues(b); }},
  };
  return targets;
}

struct CorpusFile {
  std::string target;
  fs::path path;
};

// GoogleTest finds this overload through the argument's type and prints a failing parameter as
// "target/filename".
void PrintTo(const CorpusFile& file, std::ostream* os) { *os << file.target << "/" << file.path.filename().string(); }

std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  for (const auto& [target, run] : Targets()) {
    const fs::path dir = fs::path(STREETLINE_SOURCE_CONTENT).parent_path() / "fuzz" / "corpus" / target;
    // With an error code, a target whose folder is missing gives an empty range. The throwing form
    // would end the program here, because this runs while tests are still being registered.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (entry.is_regular_file()) files.push_back({target, entry.path()});
    }
  }
  // Directory order is unspecified, so sorting keeps the test order the same on every machine.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

class FuzzTargetReplay : public testing::TestWithParam<CorpusFile> {
 protected:
  void SetUp() override {
    _level = engine::log::GetLevel();
    engine::log::SetLevel(engine::log::Level::Off);
    game::SingletonRegistry::ResetAll();
  }
  void TearDown() override {
    game::SingletonRegistry::ResetAll();
    engine::Resources::SetContentRoot({});
    engine::log::SetLevel(_level);
  }

  engine::log::Level _level = engine::log::Level::Info;
};

TEST_P(FuzzTargetReplay, RunsThroughItsTarget) {
  std::ifstream file(GetParam().path, std::ios::binary);
  ASSERT_TRUE(file) << GetParam().path;
  const std::string data{std::istreambuf_iterator<char>(file), {}};
  // This is a view into data, which must stay alive until the target returns.
  const Bytes bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  EXPECT_TRUE(Targets().at(GetParam().target)(bytes));
}

// A target without files would otherwise just produce no replay tests, and nobody would notice.
TEST(FuzzTargetTest, EveryTargetHasSeeds) {
  for (const auto& [target, run] : Targets()) {
    const auto files = CorpusFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.target == target; })) << target;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzTargetReplay, testing::ValuesIn(CorpusFiles()), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores here, and names must be unique: a
  // "wav" input called "bad-size.bin" becomes "wav_bad_size". Two files of one target whose names
  // differ only in punctuation or extension would clash.
  std::string name = info.param.target + "_" + info.param.path.stem().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
