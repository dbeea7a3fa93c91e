// What the race panel and the bots' tags read.
#include <gtest/gtest.h>

#include "game/race/BotRaceMember.hpp"
#include "game/screens/hud/RaceView.hpp"

namespace {

TEST(RaceViewTest, TimeReadsMinutesSecondsAndMilliseconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case c : {Case{90, "01:30:00"}, Case{0.45f, "00:00:450"}, Case{0.005f, "00:00:05"}, Case{61.25f, "01:01:250"}})
    EXPECT_EQ(game::RaceView::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(RaceViewTest, BotTagShowsThePlaceWithin200MetresAndTheNameWithin50) {
  struct Case {
    float metres;
    const char* text;
  };
  for (const Case c : {Case{40, "3  Potato"}, Case{60, "3"}, Case{250, ""}})
    EXPECT_EQ(game::Nickname::TagText(2, c.metres * c.metres, "Potato"), c.text) << c.metres;
}

TEST(RaceViewTest, TurnSignsNameTheirSideAndAngle) {
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Left, game::TurnDegrees::Degrees90, false}), "\u2190 90\u00B0");
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Right, game::TurnDegrees::Degrees45, false}), "45\u00B0 \u2192");
  EXPECT_EQ(game::RaceView::TurnText({game::TurnDirection::Forward, game::TurnDegrees::Degrees90, false}), "\u2191");
}

}  // namespace
