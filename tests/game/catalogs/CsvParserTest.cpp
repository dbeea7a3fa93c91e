/*
 * Pins down the CSV dialect with a table of texts and their expected columns and rows, run as one
 * parameterised test, plus separate tests for the error text and for finding cells by column name.
 * Parsing hands out rows one at a time, so the tests drain them through ReadAll before they ask
 * whether the sheet failed.
 */
#include "game/catalogs/CsvParser.hpp"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// For a case with ok false the rows are left empty and are not compared.
struct CsvCase {
  const char* name;
  std::string text;
  bool ok;
  std::vector<std::string> columns;
  Rows rows;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

// Next returns false both at the end of the text and after a bad line, so the caller has to check
// Failed to tell them apart.
Rows ReadAll(game::CsvRows& rows) {
  Rows out;
  game::CsvRow row;
  while (rows.Next(row)) out.push_back(row.Cells());
  return out;
}

// A blank line is a row with one empty cell: it is valid under a one-column header and too short
// under two columns. One final line break only ends the last row; a second one adds an empty row.
// Trimming removes spaces even inside quotes but leaves a quoted line break. A cell of just two
// quotes reads as one quote character, and empty text still has one column, with an empty name.
const CsvCase kCases[] = {
    {"plain", "id,name\n1,a\n2,b", true, {"id", "name"}, {{"1", "a"}, {"2", "b"}}},
    {"quoted comma and doubled quotes", "id,text,n\n1,\"Hello, \"\"world\"\"\",5", true, {"id", "text", "n"},
     {{"1", "Hello, \"world\"", "5"}}},
    {"quoted line break stays in its cell", "id,text\n1,\"line one\nline two\"\n2,x", true, {"id", "text"},
     {{"1", "line one\nline two"}, {"2", "x"}}},
    {"windows line ends", "id,v\r\n1,a\r\n2,b", true, {"id", "v"}, {{"1", "a"}, {"2", "b"}}},
    {"old mac line ends", "id,v\r1,a\r2,b", true, {"id", "v"}, {{"1", "a"}, {"2", "b"}}},
    {"header cell trimmed", "id ,v\n1,a", true, {"id", "v"}, {{"1", "a"}}},
    {"trimmed inside quotes too", "a,b\n\"  padded  \", x ", true, {"a", "b"}, {{"padded", "x"}}},
    {"empty quoted cell is one quote", "a,b\n\"\",x", true, {"a", "b"}, {{"\"", "x"}}},
    {"extra cells ignored", "a,b\n1,2,3", true, {"a", "b"}, {{"1", "2"}}},
    {"final line break ends the last row", "id,v\n1,a\n", true, {"id", "v"}, {{"1", "a"}}},
    {"final windows line break ends the last row", "id,v\r\n1,a\r\n", true, {"id", "v"}, {{"1", "a"}}},
    {"final line break with one column adds no row", "id\n1\n", true, {"id"}, {{"1"}}},
    {"header alone with a line break has no rows", "id,v\n", true, {"id", "v"}, {}},
    {"empty line in the middle fails two columns", "id,v\n1,a\n\n2,b\n", false, {"id", "v"}, {}},
    {"empty line in the middle with one column is an empty row", "id\n1\n\n2\n", true, {"id"}, {{"1"}, {""}, {"2"}}},
    {"two final line breaks leave one empty row", "id\n1\n\n", true, {"id"}, {{"1"}, {""}}},
    {"quoted line break at the end stays in its cell", "id,t\n1,\"a\n\"\n", true, {"id", "t"}, {{"1", "a\n"}}},
    {"short line fails the sheet", "id,v\n1\n2,b", false, {"id", "v"}, {}},
    {"empty cells kept", "a,b,c\n,,", true, {"a", "b", "c"}, {{"", "", ""}}},
    {"empty text has no rows", "", true, {""}, {}},
    {"quote without a partner stays", "a,b\nsay \"hi,x", true, {"a", "b"}, {{"say \"hi", "x"}}},
    {"byte-order mark skipped", "\xEF\xBB\xBFid,v\n1,a", true, {"id", "v"}, {{"1", "a"}}},
    {"same quoted text twice", "a,b,c\n\"x,y\",\"x,y\",\"z\"", true, {"a", "b", "c"}, {{"x,y", "x,y", "z"}}},
};

class CsvParserCases : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvParserCases, GivesTheRowsOfTheDialect) {
  const CsvCase& c = GetParam();
  game::CsvRows rows = game::CsvParser::Parse(c.text);
  EXPECT_EQ(rows.Columns(), c.columns);
  const Rows read = ReadAll(rows);
  EXPECT_EQ(!rows.Failed(), c.ok) << rows.Error();
  if (c.ok) {
    EXPECT_EQ(read, c.rows);
  }
}

// GoogleTest allows only letters, digits and underscores here, so "plain" stays and "header cell
// trimmed" becomes header_cell_trimmed. Names must stay unique after this change.
INSTANTIATE_TEST_SUITE_P(Dialect, CsvParserCases, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(CsvParserTest, ShortLineNamesTheLine) {
  game::CsvRows rows = game::CsvParser::Parse("id,v\n1,a\n2");
  ReadAll(rows);
  EXPECT_EQ(rows.Error(), "line 3 has 1 cells, the header has 2");
}

// An exact match wins over an earlier column that differs in case, so id gives 2, not 1. ID has no
// exact match and falls back to the first column that fits, Id. Of two equal names the first is
// used.
TEST(CsvParserTest, ColumnsMatchExactlyFirstThenIgnoringCase) {
  game::CsvRows rows = game::CsvParser::Parse("Id,id,Price_Value,v,v\n1,2,30,first,second");
  game::CsvRow row;
  ASSERT_TRUE(rows.Next(row));
  EXPECT_EQ(*row.Find("id"), "2");
  EXPECT_EQ(*row.Find("ID"), "1");
  EXPECT_EQ(*row.Find("price_value"), "30");
  EXPECT_EQ(*row.Find("v"), "first");
  EXPECT_EQ(row.Find("missing"), nullptr);
}

}  // namespace
