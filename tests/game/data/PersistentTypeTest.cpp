/*
 * Checks the values that keep themselves in a preference store: when they read and write, what
 * text each type uses, and what happens when that text cannot be understood. A value is fetched on
 * first use and then served from memory, while each assignment is stored and announced. Most tests
 * therefore use a second object to see what the store really holds. The recording handler counts
 * reads and lists written keys, and its raw store lets a test plant or inspect texts without being
 * recorded.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentDateTime.hpp"
#include "game/data/PersistentEnum.hpp"
#include "game/data/PersistentFloat.hpp"
#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentLong.hpp"
#include "game/data/PersistentObject.hpp"
#include "game/data/PersistentString.hpp"
#include "game/data/PersistentTexture.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/game/data/RecordingHandler.hpp"

namespace test_persistent {
// The 8-bit base type matters for the unreadable texts below: 300 does not fit in it.
enum class Gear : std::uint8_t { Neutral = 0, First = 1, Second = 2 };
}
// These names let a stored "Second" be read back. Matching is case-sensitive, since "second" is
// expected to fail.
STREETLINE_ENUM_NAMES(test_persistent::Gear, {test_persistent::Gear::Neutral, "Neutral"},
                      {test_persistent::Gear::First, "First"}, {test_persistent::Gear::Second, "Second"});

namespace test_persistent {
namespace {

using game::DateTime;
using test_data::RecordingHandler;
using testing_support::LogCapture;

// The order in Visit is the order of the members in the stored JSON, which the tests compare as
// exact text. Equality covers all three members, so a single lost one shows up.
struct Profile {
  int level = 1;
  std::string name = "driver";
  std::vector<int> cars{1};
  void Visit(engine::Archive& a) {
    a.Field("level", level);
    a.Field("name", name);
    a.Field("cars", cars);
  }
  friend bool operator==(const Profile&, const Profile&) = default;
};

engine::Image Picture() {
  engine::Image image(2, 2);
  // Neighbouring bytes get different values (0, 15, 30 and so on), so shifted or swapped pixel
  // data would be noticed.
  for (std::size_t i = 0; i < image.Pixels().size(); ++i) image.Pixels()[i] = static_cast<std::uint8_t>(i * 15);
  return image;
}

TEST(PersistentTypeTest, FreshStoreGivesEveryDefaultAndWritesNothing) {
  RecordingHandler handler;
  game::PersistentInt i("i", handler, 5);
  game::PersistentFloat f("f", handler, 0.5f);
  game::PersistentBool b("b", handler, true);
  game::PersistentString s("s", handler, "none");
  game::PersistentLong l("l", handler, -7);
  game::PersistentEnum<Gear> e("e", handler, Gear::First);
  game::PersistentObject<Profile> o("o", handler, Profile{});
  game::PersistentDateTime d("d", handler, DateTime(2020, 2, 29));
  game::PersistentTexture t("t", handler, Picture());
  // Building the objects must not touch the store, so they can be created before the values are
  // needed.
  EXPECT_EQ(handler.Reads(), 0);  // nothing is read before the first Value()

  EXPECT_EQ(i.Value(), 5);
  EXPECT_EQ(f.Value(), 0.5f);
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(s.Value(), "none");
  EXPECT_EQ(l.Value(), -7);
  EXPECT_EQ(e.Value(), Gear::First);
  EXPECT_EQ(o.Value(), Profile{});
  EXPECT_EQ(d.Value(), DateTime(2020, 2, 29));
  EXPECT_EQ(t.Value(), Picture());
  EXPECT_FALSE(i.HasKey());
  EXPECT_FALSE(t.HasKey());
  // Handing out a default does not save it. A default changed later therefore still reaches
  // players who never stored a value.
  EXPECT_TRUE(handler.Writes().empty());
}

TEST(PersistentTypeTest, EveryAssignmentStoresAndRaisesEvenWhenUnchanged) {
  RecordingHandler handler;
  game::PersistentInt coins("soft_amount", handler, 0);
  std::vector<int> seen;
  auto token = coins.Changed.Subscribe([&](const int& v) { seen.push_back(v); });
  coins.SetValue(10);
  // The same value again is not filtered out: it is written a second time and listeners are called
  // a second time. Listeners must cope with a change that changes nothing.
  coins.SetValue(10);
  EXPECT_EQ(handler.Writes(), (std::vector<std::string>{"soft_amount", "soft_amount"}));
  EXPECT_EQ(seen, (std::vector<int>{10, 10}));
  EXPECT_EQ(coins.Value(), 10);
  EXPECT_EQ(handler.Store().GetInt("soft_amount"), 10);
}

TEST(PersistentTypeTest, ValueIsReadOnceThenServedFromTheCache) {
  RecordingHandler handler;
  handler.Store().SetInt("level", 3);
  game::PersistentInt level("level", handler, 0);
  EXPECT_EQ(level.Value(), 3);
  const int reads = handler.Reads();
  // The object keeps serving 3 although the store now holds 9, so writing to the store directly
  // does not update values that were already read.
  handler.Store().SetInt("level", 9);  // behind the object's back
  EXPECT_EQ(level.Value(), 3);
  EXPECT_EQ(handler.Reads(), reads);
}

TEST(PersistentTypeTest, BoolReadsTrueExactlyForStoredIntegersAboveZero) {
  const std::pair<int, bool> cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
  for (const auto& [stored, expected] : cases) {
    RecordingHandler handler;
    handler.Store().SetInt("flag", stored);
    // The default is the opposite of the expected result, so falling back to it instead of reading
    // the stored number would fail the check.
    game::PersistentBool flag("flag", handler, !expected);
    EXPECT_EQ(flag.Value(), expected) << stored;
  }
  RecordingHandler handler;
  game::PersistentBool flag("flag", handler, false);
  flag.SetValue(true);
  EXPECT_EQ(handler.Store().GetInt("flag"), 1);
}

// Writes `value` through a fresh object, checks the stored text, reads it back through another.
template <class P, class V>
void ExpectStoredAs(const V& value, const std::string& text, const V& fallback) {
  // The fallback must differ from the value, or a failed read would look like a success.
  RecordingHandler handler;
  P writer("key", handler, fallback);
  writer.SetValue(value);
  EXPECT_EQ(handler.Store().GetString("key"), text);
  // The writer would answer from its own memory; a second object is forced to convert the stored
  // text.
  P reader("key", handler, fallback);
  EXPECT_EQ(reader.Value(), value);
}

TEST(PersistentTypeTest, TextFormsOfLongEnumAndDateTime) {
  // Enums are stored by number, not by name.
  ExpectStoredAs<game::PersistentEnum<Gear>>(Gear::Second, "2", Gear::Neutral);
  // The value type is spelled out because the two number literals have different types, and
  // deduction would not settle on one.
  ExpectStoredAs<game::PersistentLong, std::int64_t>(5'000'000'000, "5000000000", 0);
  ExpectStoredAs<game::PersistentLong, std::int64_t>(-5'000'000'000, "-5000000000", 0);
  // The smallest 64-bit number has no positive counterpart, so code that drops the sign and
  // negates afterwards would overflow.
  ExpectStoredAs<game::PersistentLong, std::int64_t>(INT64_MIN, "-9223372036854775808", 0);
  ExpectStoredAs<game::PersistentDateTime>(DateTime(1970, 1, 1, 0, 0, 1), "1000", DateTime());
  ExpectStoredAs<game::PersistentDateTime>(DateTime(1969, 12, 31, 23, 59, 59), "-1000", DateTime());
  ExpectStoredAs<game::PersistentDateTime>(DateTime(2024, 3, 5, 14, 7, 9, 250), "1709647629250", DateTime());
  // A default DateTime is itself the earliest date, so this case takes the epoch as its fallback
  // to keep the two apart.
  ExpectStoredAs<game::PersistentDateTime>(DateTime::MinValue(), "-62135596800000", DateTime::UnixEpoch());
}

TEST(PersistentTypeTest, ObjectIsCompactJsonAndMissingMembersKeepTheDefaults) {
  Profile profile;
  profile.level = 4;
  profile.cars = {1, 7};
  ExpectStoredAs<game::PersistentObject<Profile>>(profile, R"({"level":4,"name":"driver","cars":[1,7]})", Profile{});

  RecordingHandler handler;
  // Just one of the three members is present. The others must come from the fallback given to the
  // object, which is why its name is changed to "guest": a freshly built Profile would say
  // "driver".
  handler.Store().SetString("profile", R"({"level":9})");
  Profile fallback;
  fallback.name = "guest";
  game::PersistentObject<Profile> stored("profile", handler, fallback);
  EXPECT_EQ(stored.Value().level, 9);
  EXPECT_EQ(stored.Value().name, "guest");
  EXPECT_EQ(stored.Value().cars, std::vector<int>{1});
}

TEST(PersistentTypeTest, TextureIsBase64PngAndReadsBackWithPointFiltering) {
  RecordingHandler handler;
  game::PersistentTexture writer("news_picture_1", handler, engine::Image());
  writer.SetValue(Picture());
  EXPECT_TRUE(handler.Store().GetString("news_picture_1").starts_with("iVBORw0KGgo"));  // "\x89PNG\r\n\x1a\n"
  game::PersistentTexture reader("news_picture_1", handler, engine::Image());
  // Pixels are compared instead of whole images, because the filter mode is not taken from the
  // text; reading sets it to point filtering.
  EXPECT_EQ(reader.Value().Pixels(), Picture().Pixels());
  EXPECT_EQ(reader.Value().Filter, engine::FilterMode::Point);

  writer.SetValue(engine::Image());  // an empty picture is an empty text, and reads back empty
  // The "x" would come back if the key were missing, so this shows that an empty text was really
  // stored.
  EXPECT_EQ(handler.Store().GetString("news_picture_1", "x"), "");
  // The fallback is a real picture, so an empty result proves that the stored text was used and
  // not the default.
  game::PersistentTexture emptyReader("news_picture_1", handler, Picture());
  EXPECT_TRUE(emptyReader.Value().IsEmpty());
}

TEST(PersistentTypeTest, LenientTextsStillReadBack) {
  RecordingHandler handler;
  // Surrounding blanks and a leading plus are accepted for whole numbers.
  handler.Store().SetString("long", " +42 ");
  handler.Store().SetString("enum_name", "Second");
  handler.Store().SetString("date_float", "1000.0");
  // 1E3 is 1000, so both date texts mean one second after the epoch.
  handler.Store().SetString("date_exponent", "1E3");
  EXPECT_EQ(game::PersistentLong("long", handler, 0).Value(), 42);
  EXPECT_EQ(game::PersistentEnum<Gear>("enum_name", handler, Gear::Neutral).Value(), Gear::Second);
  EXPECT_EQ(game::PersistentDateTime("date_float", handler, DateTime()).Value(), DateTime(1970, 1, 1, 0, 0, 1));
  EXPECT_EQ(game::PersistentDateTime("date_exponent", handler, DateTime()).Value(), DateTime(1970, 1, 1, 0, 0, 1));
}

// A text that does not convert back: one error naming key and text, the default, and the text left alone.
TEST(PersistentTypeTest, UnreadableTextLogsUsesTheDefaultAndKeepsTheStoredText) {
  // Wrapping the typed steps in functions lets values of quite different types share one table.
  // Each builder below fixes the default to compare with and a valid value to write afterwards.
  struct Case {
    const char* text;
    std::function<bool(RecordingHandler&)> readsDefault;  // reads "key" and compares with its default
    std::function<void(RecordingHandler&)> write;         // a fresh write through a new object
  };
  // The default is -1, which none of the texts could produce, even if read in part.
  const auto longCase = [](const char* text) {
    return Case{text, [](RecordingHandler& h) { return game::PersistentLong("key", h, -1).Value() == -1; },
                [](RecordingHandler& h) { game::PersistentLong("key", h, -1).SetValue(8); }};
  };
  // The default is First and not the zero value, so a failed conversion that yielded 0 would not
  // pass for it.
  const auto enumCase = [](const char* text) {
    return Case{text, [](RecordingHandler& h) { return game::PersistentEnum<Gear>("key", h, Gear::First).Value() == Gear::First; },
                [](RecordingHandler& h) { game::PersistentEnum<Gear>("key", h, Gear::First).SetValue(Gear::Second); }};
  };
  const auto dateCase = [](const char* text) {
    return Case{text, [](RecordingHandler& h) { return game::PersistentDateTime("key", h, DateTime(2001, 1, 1)).Value() == DateTime(2001, 1, 1); },
                [](RecordingHandler& h) { game::PersistentDateTime("key", h, DateTime()).SetValue(DateTime::UnixEpoch()); }};
  };
  const auto objectCase = [](const char* text) {
    return Case{text, [](RecordingHandler& h) { return game::PersistentObject<Profile>("key", h, Profile{}).Value() == Profile{}; },
                [](RecordingHandler& h) { game::PersistentObject<Profile>("key", h, Profile{}).SetValue(Profile{}); }};
  };
  const auto textureCase = [](const char* text) {
    return Case{text, [](RecordingHandler& h) { return game::PersistentTexture("key", h, Picture()).Value() == Picture(); },
                [](RecordingHandler& h) { game::PersistentTexture("key", h, Picture()).SetValue(Picture()); }};
  };
  // The texts fail for different reasons. The long row of nines is beyond 64 bits, 4.5 is not
  // whole, and 300 would wrap to 44 in an 8-bit enum. An array is valid JSON but not an object,
  // and "high" does not fit a number. The last text is well-formed base64 that holds no PNG.
  const Case cases[] = {
      longCase("abc"),          longCase("99999999999999999999"), longCase("4.5"),      longCase(""),
      enumCase("Fourth"),       enumCase("300"),                  enumCase("second"),  dateCase("soon"),
      dateCase("1e300"),        dateCase("NaN"),                  dateCase("-Infinity"), objectCase("not json"),
      objectCase("[1,2]"),      objectCase(R"({"level":"high"})"), textureCase("!!!!"),  textureCase("aGVsbG8="),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingHandler handler;
    // Planted through the raw store, which is not recorded, so the later check for an empty write
    // list sees just what the read did.
    handler.Store().SetString("key", c.text);
    LogCapture log;
    EXPECT_TRUE(c.readsDefault(handler));
    const auto errors = log.At(engine::log::Level::Error);
    // Exactly one error is expected for each read. Stopping here also protects the index used on
    // the next lines.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'key'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::string("'") + c.text + "'"), std::string::npos) << errors[0];
    // Keeping the text matters because overwriting it with the default would destroy data that
    // might still be recovered.
    EXPECT_EQ(handler.Store().GetString("key"), c.text);
    EXPECT_TRUE(handler.Writes().empty());
    // The bad text does not block the key: a later assignment replaces it as usual.
    c.write(handler);
    EXPECT_NE(handler.Store().GetString("key"), c.text);
  }
}

}  // namespace
}  // namespace test_persistent
