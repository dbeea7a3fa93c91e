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
    _copy = fs::temp_directory_path() / ("streetline_content_" + std::to_string(::getpid()));
    fs::remove_all(_copy);
    fs::create_directories(_copy);
    const fs::path source = engine::Resources::ContentRoot();
    fs::copy(source / "catalogs", _copy / "catalogs", fs::copy_options::recursive);
    fs::copy(source / "settings", _copy / "settings", fs::copy_options::recursive);
    fs::copy_file(source / "localization.csv", _copy / "localization.csv");
    return _copy;
  }

  static int Run(const std::string& dir, std::string& output) {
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
  EXPECT_THAT(output, testing::ContainsRegex("CarData +sheet .Car. +12 records"));
  EXPECT_NE(output.find("Localization table 'localization.csv':"), std::string::npos) << output;
  EXPECT_NE(output.find("Content OK"), std::string::npos);
}

TEST_F(ContentCheckTest, BrokenSheetIsNamedWithItsProblem) {
  const fs::path dir = CopyContent();
  std::ofstream(dir / "catalogs" / "Car.csv", std::ios::app) << "\n13,Soft,oops,113,false,1,true";
  std::string output;
  EXPECT_EQ(Run(dir.string(), output), 1);
  EXPECT_NE(output.find("Catalog 'CarData' parse error: Sheet 'Car', line 14: 'price_value': 'oops' is not an integer"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("DefaultCarId 1 is not in sheet 'Car'"), std::string::npos) << output;
}

TEST_F(ContentCheckTest, BrokenTableAndMissingFilesFail) {
  const fs::path dir = CopyContent();
  std::ofstream(dir / "localization.csv", std::ios::app) << "\n";
  fs::remove(dir / "catalogs" / "Wheel.csv");
  std::string output;
  EXPECT_EQ(Run(dir.string(), output), 1);
  EXPECT_NE(output.find("not readable"), std::string::npos) << output;
  EXPECT_NE(output.find("Sheet 'Wheel' has no text at 'catalogs/Wheel.csv'"), std::string::npos) << output;
}

}  // namespace
