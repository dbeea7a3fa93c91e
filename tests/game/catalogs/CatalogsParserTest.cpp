/*
 * Checks how a CSV sheet turns into typed items, one per row, or into a single settings object
 * filled from key and value rows. Each test builds a small table in memory, runs CsvToDictionary
 * or CsvToObject on it, then looks at the returned bool, the error text and the bound fields. Two
 * kinds of trouble are kept apart: a sheet that fails returns false with a message, while an
 * unreadable colour, a repeated id or an absent sheet is logged and the call still returns true.
 */
#include "game/catalogs/CatalogsParser.hpp"

#include <gtest/gtest.h>

#include "game/catalogs/SettingsObject.hpp"
#include "game/catalogs/PriceType.hpp"
#include "tests/game/catalogs/CatalogTestTables.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

// Has a field for each kind of cell under test. Text and Count start from values that differ from
// an empty cell or zero, so a field that was never bound can be told from one that was bound to
// nothing.
struct Probe : game::Item {
  std::string Text = "default";
  std::int32_t Count = -1;
  float Ratio = -1;
  bool Flag = false;
  game::PriceType Price = game::PriceType::None;
  engine::Color Paint = engine::Color::White();

  // The base call comes first so that the item's own fields are bound along with these. The names
  // are matched to header cells without regard to case, so a column headed RATIO still fills
  // Ratio.
  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("text", Text);
    a.Field("count", Count);
    a.Field("ratio", Ratio);
    a.Field("flag", Flag);
    a.Field("price_type", Price);
    a.Field("paint", Paint);
  }
};

// Only stores the text; a malformed sheet shows up later, when a test parses it.
game::CatalogTable OneSheet(const std::string& name, const std::string& text) {
  game::CatalogTable table;
  test_support::SetSheet(table, name, text);
  return table;
}

struct CellCase {
  const char* column;
  const char* cell;
  bool ok;
};

// 99999999999 is past the 32-bit limit of 2147483647 and 1e999 is past the range of a float, so
// both fail instead of being clamped. The quoted "1,5" reaches the converter as one cell, and a
// comma is no decimal point. An empty cell is accepted for text but not for numbers, flags or
// price types. The colour nope counts as ok because a bad colour does not fail its sheet.
const CellCase kCells[] = {
    {"count", "42", true},     {"count", "-7", true},       {"count", "+3", true},          {"count", "1.5", false},
    {"count", "abc", false},   {"count", "", false},        {"count", "99999999999", false}, {"count", "+-3", false},
    {"ratio", "1.5", true},    {"ratio", "-2e3", true},     {"ratio", ".5", true},          {"ratio", "\"1,5\"", false},
    {"ratio", "inf", false},   {"ratio", "nan", false},     {"ratio", "", false},           {"ratio", "1e999", false},
    {"flag", "TRUE", true},    {"flag", "False", true},     {"flag", "1", false},           {"flag", "", false},
    {"price_type", "soft", true}, {"price_type", "2", true}, {"price_type", "3", false},   {"price_type", "Gold", false},
    {"price_type", "", false}, {"text", "", true},          {"paint", "#FF0000", true},     {"paint", "nope", true},
};

TEST(CatalogsParserTest, CellsConvertByTheFieldType) {
  for (const CellCase& c : kCells) {
    SCOPED_TRACE(std::string(c.column) + " = '" + c.cell + "'");
    // The row always has id 1, so count with 42 becomes a header "id,count" and a row "1,42". An
    // empty cell gives "1,", which still has two cells and so tests the conversion, not a short
    // line.
    const game::CatalogTable table = OneSheet("Probe", std::string("id,") + c.column + "\n1," + c.cell);
    game::ItemMap<Probe> items;
    std::string error;
    EXPECT_EQ(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error), c.ok) << error;
    // A failed sheet must leave the map empty, with no half-read row in it.
    EXPECT_EQ(items.Empty(), !c.ok);
  }
}

// The header differs in case from the field names, has a column no field asks for, and lacks text.
// None of this is an error: the extra column is ignored and Text keeps its default.
TEST(CatalogsParserTest, BindsValuesAndKeepsDefaultsOfMissingColumns) {
  const game::CatalogTable table =
      OneSheet("Probe", "id,Count,RATIO,flag,price_type,paint,unused\n7,12,0.25,true,Hard,#00FF0080,zzz");
  game::ItemMap<Probe> items;
  std::string error;
  ASSERT_TRUE(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error)) << error;
  const Probe* probe = items.Find(7);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Text, "default");
  EXPECT_EQ(probe->Count, 12);
  EXPECT_FLOAT_EQ(probe->Ratio, 0.25f);
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Price, game::PriceType::Hard);
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(probe->Paint, engine::Color(0, 1, 0, 128 / 255.0f));
}

TEST(CatalogsParserTest, UnreadableColourIsLoggedAndKeepsItsDefault) {
  testing_support::LogCapture log;
  const game::CatalogTable table = OneSheet("Probe", "id,paint\n1,nope");
  game::ItemMap<Probe> items;
  std::string error;
  ASSERT_TRUE(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error));
  EXPECT_EQ(items.Find(1)->Paint, engine::Color::White());
  // Compares the whole list, so a second logged problem would fail the test as well.
  EXPECT_EQ(log.Problems(), std::vector<std::string>{"[ColorJsonConverter::ReadJson] Can't parse 'nope'"});
}

TEST(CatalogsParserTest, FailureNamesSheetLineAndColumn) {
  const game::CatalogTable table = OneSheet("Probe", "id,count\n1,5\n2,five");
  game::ItemMap<Probe> items;
  std::string error;
  EXPECT_FALSE(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error));
  EXPECT_EQ(error, "Sheet 'Probe', line 3: 'count': 'five' is not an integer");
}

// Three rows give two items: the second row with id 5 is dropped and the sheet still succeeds.
TEST(CatalogsParserTest, RepeatedIdKeepsTheFirstRowAndLogsOnce) {
  testing_support::LogCapture log;
  const game::CatalogTable table = OneSheet("Probe", "id,text\n5,first\n6,other\n5,second");
  game::ItemMap<Probe> items;
  std::string error;
  ASSERT_TRUE(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error));
  EXPECT_EQ(items.Size(), 2u);
  EXPECT_EQ(items.Find(5)->Text, "first");
  EXPECT_EQ(log.Problems(), std::vector<std::string>{"[CatalogsParser::CsvToDictionary] Sheet 'Probe' already contains id '5'"});
}

TEST(CatalogsParserTest, MissingSheetIsLoggedAndEmpty) {
  testing_support::LogCapture log;
  const game::CatalogTable table = OneSheet("Other", "id\n1");
  game::ItemMap<Probe> items;
  std::string error;
  EXPECT_TRUE(game::CatalogsParser::CsvToDictionary(&table, "Probe", items, error));
  EXPECT_TRUE(items.Empty());
  game::SettingsObject settings;
  // A value that must not survive: even without a sheet the call resets the object, so the field
  // reads 0 afterwards.
  settings.StartSoftValue = 77;
  EXPECT_TRUE(game::CatalogsParser::CsvToObject(&table, "Settings", settings, error));
  EXPECT_EQ(settings.StartSoftValue, 0);
  EXPECT_EQ(log.CountContaining("[CatalogTable::GetSheetData] Sheet with name 'Probe' not found!"), 1u);
  EXPECT_EQ(log.CountContaining("[CatalogTable::GetSheetData] Sheet with name 'Settings' not found!"), 1u);
}

// Having no table at all is a failure, unlike a table that merely lacks the sheet.
TEST(CatalogsParserTest, NoTableFailsTheSheet) {
  game::ItemMap<Probe> items;
  std::string error;
  EXPECT_FALSE(game::CatalogsParser::CsvToDictionary<Probe>(nullptr, "Probe", items, error));
  EXPECT_NE(error.find("'Probe'"), std::string::npos);
}

// The key defaultcarid finds DefaultCarId despite its case. The key Unknown matches no field, so
// its value x is never converted and cannot fail the sheet. StartHardValue has no row and stays 0.
TEST(CatalogsParserTest, KeyValueSheetBindsKeysAsFieldNames) {
  const game::CatalogTable table =
      OneSheet("Settings", "id,key,value\n1,defaultcarid,4\n2,StartSoftValue,2500\n3,Unknown,x\n4,AdsRewardSecondsDelay,60");
  game::SettingsObject settings;
  std::string error;
  ASSERT_TRUE(game::CatalogsParser::CsvToObject(&table, "Settings", settings, error)) << error;
  EXPECT_EQ(settings.DefaultCarId, 4);
  EXPECT_EQ(settings.StartSoftValue, 2500);
  EXPECT_EQ(settings.StartHardValue, 0);
  EXPECT_EQ(settings.AdsRewardSecondsDelay, 60);
}

// Both values in the first text are valid integers, so only the repeated key can fail it. This is
// stricter than a repeated id in an item sheet, where the first row is kept.
TEST(CatalogsParserTest, KeyValueSheetFailsOnRepeatedKeyOrBadValue) {
  for (const char* text : {"id,key,value\n1,StartSoftValue,1\n2,StartSoftValue,2", "id,key,value\n1,StartSoftValue,lots"}) {
    SCOPED_TRACE(text);
    const game::CatalogTable table = OneSheet("Settings", text);
    game::SettingsObject settings;
    std::string error;
    EXPECT_FALSE(game::CatalogsParser::CsvToObject(&table, "Settings", settings, error));
    EXPECT_NE(error.find("Sheet 'Settings'"), std::string::npos) << error;
  }
}

}  // namespace
