// Every number the game writes or reads back must not change with the C locale: a German
// system writes 1,5 where the game's files hold 1.5.
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FrameStats.hpp"
#include "engine/core/JsonArchive.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/catalogs/CsvParser.hpp"
#include "game/catalogs/CsvRowReader.hpp"
#include "game/data/ObscuredPrefsDataHandler.hpp"
#include "tests/support/NeedsMachine.hpp"

namespace {

struct Tuning {
  float grip = 0;
  double mass = 0;
  // Serves both formats: the JSON archive and the CSV row reader walk the same fields.
  void Visit(engine::Archive& a) {
    a.Field("grip", grip);
    a.Field("mass", mass);
  }
};

class NumbersUnderGermanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns null when the system lacks the locale, and then changes nothing. The check
    // on the decimal point proves that the comma is really in force; without it the test could
    // pass under the plain locale.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    STREETLINE_NEEDS(german, "the de_DE.UTF-8 locale (scripts/install-deps.sh generates it)");
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  }
  // The locale belongs to the whole process, so later tests in the same binary would inherit the
  // comma if it were not put back.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumbersUnderGermanLocaleTest, FilesStoreAndReportKeepTheDecimalPoint) {
  Tuning tuning;
  std::string error;
  // A parser that followed the locale would stop at the point and read 1.25 as 1.
  ASSERT_TRUE(engine::json::Populate(R"({"grip":1.25,"mass":1234.5})", tuning, &error)) << error;
  EXPECT_FLOAT_EQ(tuning.grip, 1.25f);
  EXPECT_DOUBLE_EQ(tuning.mass, 1234.5);
  EXPECT_EQ(engine::json::Write(tuning), R"({"grip":1.25,"mass":1234.5})");

  // The comma separates columns here, so a number must not use it as its decimal sign.
  game::CsvRows rows = game::CsvParser::Parse("grip,mass\n0.75,980.5\n");
  game::CsvRow row;
  ASSERT_TRUE(rows.Next(row));
  Tuning fromSheet;
  game::CsvRowReader reader(row);
  fromSheet.Visit(reader);
  EXPECT_FALSE(reader.Failed());
  EXPECT_FLOAT_EQ(fromSheet.grip, 0.75f);
  EXPECT_DOUBLE_EQ(fromSheet.mass, 980.5);

  engine::PreferenceStore store;
  ASSERT_TRUE(store.OpenInMemory());
  game::ObscuredPrefsDataHandler handler(store);
  handler.SetFloat("volume", 0.35f);
  EXPECT_FLOAT_EQ(handler.GetFloat("volume"), 0.35f);

  engine::FrameSummary summary;
  summary.Frames = 600;
  summary.Seconds = 5.5;
  summary.MedianMs = 8.25;
  summary.P95Ms = 12.5;
  summary.PeakMemoryMiB = 180;
  const std::string line = summary.ToString();
  EXPECT_NE(line.find("median 8.25 ms"), std::string::npos) << line;
  // The summary is parsed back from its own text line, so writing and reading must agree on the
  // point.
  const auto read = engine::FrameSummary::Find(line);
  ASSERT_TRUE(read.has_value()) << line;
  EXPECT_DOUBLE_EQ(read->MedianMs, 8.25);
  EXPECT_DOUBLE_EQ(read->P95Ms, 12.5);
}

}  // namespace
