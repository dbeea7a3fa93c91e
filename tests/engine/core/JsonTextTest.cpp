/*
 * Feeds texts to the JSON helpers and checks the outcome together with the wording and position of
 * the error messages. The same line and column places run through it: ParseText reports them for
 * broken syntax, PlaceOf finds them for a pointer, and Populate puts them before a wrongly typed
 * field. Named is the record that Write and Populate pass through Visit.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/JsonArchive.hpp"
#include "engine/core/JsonText.hpp"

namespace {

struct BrokenText {
  const char* text;
  const char* place;  // what the error must start with
};

TEST(JsonTextTest, ErrorsNameFileLineAndColumn) {
  const BrokenText cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": ?\n}", "t.json:3:8: "},
      {"{\"a\": 1", "t.json:1:"},
      {"", "t.json:1:1: "},
      {"{\"name\": \"\xC3\x28\"}", "t.json:1:"},  // not UTF-8
      {"[1, 2,\n]", "t.json:2:1: "},
      {"{\"a\":\n 1e400}", "t.json:2:2: number overflow parsing '1e400'"},
  };
  for (const BrokenText& c : cases) {
    engine::Json out;
    std::string error;
    EXPECT_FALSE(engine::json::ParseText(c.text, "t.json", out, error)) << c.text;
    EXPECT_EQ(error.rfind(c.place, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(JsonTextTest, NestingIsBoundedBeforeAnythingRecurses) {
  engine::Json out;
  std::string error;
  const std::string deep = "{\"a\":\n" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(engine::json::ParseText(deep, "deep.json", out, error));
  EXPECT_EQ(error.rfind("deep.json:2:64: nested deeper than", 0), 0u) << error;

  const int fits = engine::json::kMaxDepth;
  const std::string ok = std::string(fits, '[') + std::string(fits, ']');
  EXPECT_TRUE(engine::json::ParseText(ok, "ok.json", out, error)) << error;
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(engine::json::ParseText("{\"a\": \"" + std::string(1000, '[') + "\\\"\"}", "s.json", out, error)) << error;
}

TEST(JsonTextTest, PointersArePlacedInTheText) {
  const std::string text = "{\n  \"name\": \"Car\",\n  \"components\": [\n    {\"type\": \"A\"},\n    {\"type\": 7, \"a/b\": [1, {\"x\": true}]}\n  ]\n}";
  const std::pair<const char*, const char*> cases[] = {
      {"/name", "f:2:11"},
      {"/components/1/type", "f:5:14"},
      {"/components/1/a~1b/1/x", "f:5:34"},
      {"", "f:1:1"},
      {"/components/9", "f"},
      {"/nothing", "f"},
  };
  for (const auto& [pointer, place] : cases) EXPECT_EQ(engine::json::PlaceOf("f", text, pointer), place) << pointer;
}

struct Named {
  std::string name;
  int count = 0;
  void Visit(engine::Archive& a) {
    a.Field("name", name);
    a.Field("count", count);
  }
};

TEST(JsonTextTest, RecordsReadAndWriteWhateverTheyHold) {
  Named named{"\xFF\xFE plate", 1};
  std::string written;
  ASSERT_NO_THROW(written = engine::json::Write(named));  // bytes that are not UTF-8 are replaced, not thrown on
  Named back;
  ASSERT_TRUE(engine::json::Populate(written, back));
  EXPECT_EQ(back.name, "\xEF\xBF\xBD\xEF\xBF\xBD plate");

  std::string error;
  EXPECT_FALSE(engine::json::Populate("{\n\"name\": 5}", back, &error, "plan.json"));
  EXPECT_EQ(error, "plan.json:2:9: 'name': expected a text");
  // 1e300 is a valid number but does not fit an int, so the field refuses it where the parser did
  // not.
  EXPECT_FALSE(engine::json::Populate("{\"count\": 1e300}", back, &error, "plan.json"));
  EXPECT_EQ(error.rfind("plan.json:1:11: 'count'", 0), 0u) << error;
}

}  // namespace
