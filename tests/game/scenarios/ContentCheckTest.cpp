/*
 * Runs the content check on the shipped files and on damaged copies of them, and judges it by its
 * return code and by what it prints. A failing test case follows one path: CopyContent makes a
 * full copy, the test breaks something in it, and Run checks that folder while capturing standard
 * output. The singletons are shared by the whole process, so they are reset around each test and
 * between the cases of a loop.
 */
#include "game/scenarios/ContentCheck.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Resources.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace {

namespace fs = std::filesystem;

class ContentCheckTest : public testing::Test {
 protected:
  void SetUp() override { game::SingletonRegistry::ResetAll(); }
  void TearDown() override {
    game::SingletonRegistry::ResetAll();
    if (!_copy.empty()) fs::remove_all(_copy);
  }

  // The shipped content, copied so that one file can be broken.
  fs::path CopyContent() {
    // One folder per process, emptied before every copy, so damage done for an earlier case cannot
    // leak into the next.
    _copy = fs::temp_directory_path() / ("streetline_content_" + std::to_string(::getpid()));
    fs::remove_all(_copy);
    fs::create_directories(_copy);
    fs::copy(engine::Resources::ContentRoot(), _copy, fs::copy_options::recursive);
    return _copy;
  }

  static int Run(const std::string& dir, std::string& output) {
    // gtest allows one capture of standard output at a time, so it is opened and closed within
    // this call. Text sent to standard error does not reach output.
    testing::internal::CaptureStdout();
    const int code = game::ContentCheck::Run(dir);
    output = testing::internal::GetCapturedStdout();
    return code;
  }

  fs::path _copy;
};

TEST_F(ContentCheckTest, ShippedContentPasses) {
  std::string output;
  EXPECT_EQ(Run("", output), 0) << output;
  // The dots stand for the quotes around the sheet's name, and the repeated spaces let the column
  // widths vary.
  EXPECT_THAT(output, testing::ContainsRegex("CarData +sheet .Car. +12 records"));
  EXPECT_NE(output.find("Localization table 'localization.csv':"), std::string::npos) << output;
  EXPECT_NE(output.find("Content OK"), std::string::npos);
}

TEST_F(ContentCheckTest, BrokenSheetIsNamedWithItsProblem) {
  const fs::path dir = CopyContent();
  std::ofstream(dir / "catalogs" / "Car.csv", std::ios::app) << "13,Soft,oops,113,false,1,true\n";
  std::string output;
  EXPECT_EQ(Run(dir.string(), output), 1);
  EXPECT_NE(output.find("Catalog 'CarData' parse error: Sheet 'Car', line 14: 'price_value': 'oops' is not an integer"),
            std::string::npos)
      << output;
  // Car 1's own row is untouched, yet it counts as missing: one bad value costs the whole sheet,
  // and the check goes on to report what depended on it.
  EXPECT_NE(output.find("DefaultCarId 1 is not in sheet 'Car'"), std::string::npos) << output;
}

TEST_F(ContentCheckTest, BrokenTableAndMissingFilesFail) {
  const fs::path dir = CopyContent();
  std::ofstream(dir / "localization.csv", std::ios::app) << "\n";
  fs::remove(dir / "catalogs" / "Wheel.csv");
  std::string output;
  // Both faults are expected from a single run, so the check must not stop at the first one.
  EXPECT_EQ(Run(dir.string(), output), 1);
  EXPECT_NE(output.find("not readable"), std::string::npos) << output;
  EXPECT_NE(output.find("Sheet 'Wheel' has no text at 'catalogs/Wheel.csv'"), std::string::npos) << output;
}

// Every kind of file the game loads is read, and a broken one is named with its place.
TEST_F(ContentCheckTest, BrokenFilesOfEveryKindAreNamedWithTheirPlace) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"templates/Wheels/P_Wheel_1.json", "{\n  \"name\": 5}", "templates/Wheels/P_Wheel_1.json:2:11: 'name': expected a text"},
      {"templates/Cars/P_Car_1.json", "{\"components\": [{\"type\": \"NoSuchPart\"}]}", "unknown component type 'NoSuchPart'"},
      {"templates/Camera/P_CameraRig.json", "{\"template\": \"Cars/Gone\"}", "template 'Cars/Gone' not found"},
      {"templates/Lobby/P_LobbyStage.json", "{\"children\": [{\"components\": [{\"type\": \"UiImage\", \"_sprite\": \"T_Nothing\"}]}]}",
       "shows the sprite 'T_Nothing', which does not exist"},
      {"scenes/Lobby.json", "{\"objects\": [\n{\"name\": \"x\",,}]}", "scenes/Lobby.json:2:14: syntax error"},
      {"settings/GameSettings.json", "[1, 2", "settings/GameSettings.json:1:6: syntax error"},
      {"settings/InputBindings.json", "{\"Steer\": {\"axes\": [{\"axis\": \"leftx\", \"invert\": 1}]}}",
       "settings/InputBindings.json:1:49: expected true or false"},
      {"city/layout.json", "{\"gridLines\": 1000000}", "city/layout.json:1:15: 'gridLines' is 1000000, outside 3..64"},
      {"audio/Coins.wav", "RIFF", "audio/Coins.wav: not a WAV file"},
      {"catalogs/CarCustomization.csv", nullptr, "catalogs/CarCustomization.csv:3: sheet 'CarCustomization' holds bytes that are not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = CopyContent();
    if (c.text) {
      std::ofstream(dir / c.file, std::ios::binary | std::ios::trunc) << c.text;
    } else {
      // A number plate that is not text, on the second row.
      std::ifstream in(dir / c.file, std::ios::binary);
      std::string sheet{std::istreambuf_iterator<char>(in), {}};
      const std::size_t second = sheet.find('\n', sheet.find('\n') + 1);
      // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain "(" and not a continuation byte,
      // so the pair is invalid.
      sheet.insert(second + 1, "\xC3\x28");
      std::ofstream(dir / c.file, std::ios::binary | std::ios::trunc) << sheet;
    }
    std::string output;
    EXPECT_EQ(Run(dir.string(), output), 1);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    // SetUp runs once for the whole loop, so the next case needs its own reset to start without
    // what this one loaded.
    game::SingletonRegistry::ResetAll();
  }
}

TEST_F(ContentCheckTest, MissingFolderFailsAtOnceNamingIt) {
  std::string output;
  // No copy is made here, so _copy stays empty and TearDown has no folder to remove.
  EXPECT_EQ(Run("/nonexistent/streetline-content", output), 1);
  EXPECT_NE(output.find("the content folder '/nonexistent/streetline-content' does not exist"), std::string::npos) << output;
}

}  // namespace
