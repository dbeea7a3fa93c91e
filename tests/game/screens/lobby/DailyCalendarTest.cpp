/*
 * Runs the daily reward calendar on a clock that the tests move by hand. UserDaily holds the next
 * day and the time of the last receipt, and from these and the clock decides whether a reward is
 * due. The button title and the day views show that state, so tests change the time or take a
 * reward and then read them again.
 */
#include <gtest/gtest.h>

#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserDaily.hpp"
#include "game/data/UserData.hpp"
#include "game/screens/lobby/DailyButton.hpp"
#include "game/screens/lobby/DailyItemView.hpp"
#include "game/screens/lobby/DailyWindow.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

using game::DateTime;
using game::UserDaily;

class DailyCalendarTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    UseFreshProfile();
    auto handler = std::make_shared<game::PreferencesDataHandler>();
    // The clock reads the member at each call, so a test moves time by assigning to now. It is set
    // before Init, which therefore already runs on test time.
    UserDaily::Instance().SetClock([this] { return now; });
    UserDaily::Instance().Init(handler);
  }
  const game::DailyItem& Day(int id) { return *game::GameCatalogs::Instance().Daily().Items().Find(id); }
  DateTime now{2026, 12, 25, 18, 0, 0};
};

TEST_F(DailyCalendarTest, OneRewardPerDayAndTheButtonCountsDown) {
  auto& daily = UserDaily::Instance();
  now = now.AddMilliseconds(1000);
  ASSERT_TRUE(daily.NextItemAvailable());
  EXPECT_EQ(game::DailyButton::TitleText(), "Receive");
  const int soft = game::UserData::Instance().SoftAmount().Value();
  daily.ReceiveItem(Day(1));
  EXPECT_EQ(game::UserData::Instance().SoftAmount().Value(), soft + 500);
  EXPECT_EQ(daily.NextItemId(), 2);
  EXPECT_FALSE(daily.NextItemAvailable());
  // A full 24 hours shows as 23:59:59, while a remainder of one second shows as it is.
  EXPECT_EQ(game::DailyButton::TitleText(), "23:59:59");
  now = now.AddMilliseconds(24 * 3600000LL - 1000);
  EXPECT_EQ(game::DailyButton::TitleText(), "00:00:01");
  now = now.AddMilliseconds(1000);
  EXPECT_EQ(game::DailyButton::TitleText(), "00:00:00");
  // Exactly 24 hours is not enough: the reward opens a millisecond later, though the title already
  // reads zero.
  EXPECT_FALSE(daily.NextItemAvailable());
  now = now.AddMilliseconds(1);
  EXPECT_TRUE(daily.NextItemAvailable());
  EXPECT_EQ(game::DailyButton::TitleText(), "Receive");
}

TEST_F(DailyCalendarTest, AClockSetBackDoesNotPayTwice) {
  auto& daily = UserDaily::Instance();
  now = now.AddMilliseconds(1000);
  daily.ReceiveItem(Day(1));
  now = now.AddDays(-3);
  // The clock now stands three days before the receipt. The wait shown stays capped at one day and
  // does not grow to four.
  EXPECT_FALSE(daily.NextItemAvailable());
  EXPECT_EQ(game::DailyButton::TitleText(), "23:59:59");
  // A week away, back again: exactly the next day is due, once.
  now = now.AddDays(10);
  // Three days back and ten forward make seven days since the receipt, yet the missed days do not
  // add up.
  EXPECT_TRUE(daily.NextItemAvailable());
  daily.ReceiveItem(Day(2));
  EXPECT_FALSE(daily.NextItemAvailable());
  EXPECT_EQ(daily.NextItemId(), 3);
}

TEST_F(DailyCalendarTest, TheWindowShowsTakenDueAndComingDays) {
  auto& daily = UserDaily::Instance();
  now = now.AddMilliseconds(1000);
  const auto rows = static_cast<int>(game::GameCatalogs::Instance().Daily().Items().Size());
  // Makes the last day the next one due, with a receipt time a day back, so the days before it
  // count as taken.
  daily.SaveItem(rows, now.AddDays(-1));
  auto* root = engine::Runtime::Get().ActiveScene().CreateObject("Daily");
  std::vector<game::DailyItemView*> views;
  for (const game::DailyItem& item : game::GameCatalogs::Instance().Daily().Items().All())
    views.push_back(game::DailyItemView::Create(root->GetTransform(), item));
  ASSERT_EQ(static_cast<int>(views.size()), rows);
  EXPECT_TRUE(views[0]->Received());
  EXPECT_TRUE(views[rows - 1]->Available());
  EXPECT_FALSE(views[rows - 1]->Received());
  // Taking the last day starts the calendar over at day 1, none of it taken.
  int taken = 0;
  // A view just reports its click; this handler is what takes the reward.
  auto sub = views[rows - 1]->Clicked.Subscribe([&](const game::DailyItem& item) {
    ++taken;
    daily.ReceiveItem(item);
  });
  views[rows - 1]->Click();
  // The first click has marked the view as taken, so the second must not reach the handler.
  views[rows - 1]->Click();
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(views[rows - 1]->Received());
  EXPECT_EQ(daily.NextItemId(), 1);
  // The clicked view still shows its day as taken although the calendar has wrapped. Init makes
  // the views read the new state.
  for (auto* view : views) view->Init(*view->Item());
  for (auto* view : views) EXPECT_FALSE(view->Received());
  // Day 1 is next, but the wait after the last receipt still applies.
  EXPECT_FALSE(views[0]->Available());
}

}  // namespace
