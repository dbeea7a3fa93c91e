// What the race panel and the bots' tags read.
#include <gtest/gtest.h>

#include "game/race/BotRaceMember.hpp"
#include "game/screens/hud/LabelStacking.hpp"
#include "game/screens/hud/RaceView.hpp"

namespace {

TEST(RaceViewTest, TimeReadsMinutesSecondsAndMilliseconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Minutes and seconds are padded to two digits, and so are the milliseconds, though they may
  // take three: 0.005 s reads 05, while 0.45 s reads 450.
  for (const Case c : {Case{90, "01:30:00"}, Case{0.45f, "00:00:450"}, Case{0.005f, "00:00:05"}, Case{61.25f, "01:01:250"}})
    EXPECT_EQ(game::RaceView::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(RaceViewTest, BotTagShowsThePlaceWithin200MetresAndTheNameWithin50) {
  struct Case {
    float metres;
    const char* text;
  };
  // TagText takes a place counted from 0, so 2 prints as 3, and the squared distance: 40 m goes in
  // as 1600, under 50 * 50 = 2500, and 250 m as 62500, over 200 * 200 = 40000.
  for (const Case c : {Case{40, "3  Potato"}, Case{60, "3"}, Case{250, ""}})
    EXPECT_EQ(game::Nickname::TagText(2, c.metres * c.metres, "Potato"), c.text) << c.metres;
}

TEST(RaceViewTest, TurnSignsNameTheirSideAndAngle) {
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Left, game::TurnDegrees::Degrees90, false}), "\u2190 90\u00B0");
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Right, game::TurnDegrees::Degrees45, false}), "45\u00B0 \u2192");
  // Straight on has no angle to show, so the 90 degrees passed here are left out.
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Forward, game::TurnDegrees::Degrees90, false}), "\u2191");
}

// Two bots side by side far ahead used to print their tags over each other (and over the turn sign).
TEST(RaceViewTest, BotTagsStackUnderTheTurnSignAndEachOther) {
  using game::LabelBox;
  // Half sizes around a centre, so a label is 60 wide and 40 high.
  const glm::vec2 half{30, 20};
  const engine::UiRect sign{100, 500, 200, 100};  // y 500..600
  struct Case {
    const char* what;
    std::vector<LabelBox> boxes;
    std::vector<glm::vec2> expected;
  };
  // A label moves down and keeps its x. Under another label it drops by a full height plus the gap
  // of 6: 120 - 40 - 6 = 74. Under the sign it drops by half a height plus the gap, from the
  // sign's lower edge: 500 - 20 - 6 = 474. The highest label is placed first, yet results come
  // back in input order.
  const std::vector<Case> cases = {
      {"apart", {{{0, 0}, half}, {{200, 0}, half}, {{0, 300}, half}}, {{0, 0}, {200, 0}, {0, 300}}},
      {"overlapping: the higher keeps its place",
       {{{10, 100}, half}, {{20, 120}, half}},
       {{10, 120 - 40 - 6}, {20, 120}}},
      {"over the sign, then under the first", {{{150, 550}, half}, {{160, 540}, half}},
       {{150, 500 - 20 - 6}, {160, 500 - 20 - 6 - 40 - 6}}},
      {"three in a column", {{{0, 100}, half}, {{5, 101}, half}, {{10, 102}, half}},
       {{0, 102 - 80 - 12}, {5, 102 - 40 - 6}, {10, 102}}},
  };
  for (const Case& c : cases) {
    const std::vector<glm::vec2> at = game::StackLabels(c.boxes, sign, 6);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(at.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_FLOAT_EQ(at[i].x, c.expected[i].x) << c.what << " #" << i;
      EXPECT_FLOAT_EQ(at[i].y, c.expected[i].y) << c.what << " #" << i;
    }
  }
}

}  // namespace
