/*
 * Follows the daily reward calendar through taking rows, waiting, restarting and starting over, on
 * a clock that moves only when a test advances it. ReceiveItem pays a row and stores the next id
 * and time, and NextItemAvailable compares that time with the clock. A second InitProfile over the
 * same store stands for the next run of the game.
 */
#include "game/data/UserDaily.hpp"

#include <gtest/gtest.h>

#include "tests/game/data/ProfileFixture.hpp"

namespace {

using game::DateTime;
using game::UserDaily;

class UserDailyTest : public test_profile::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    LoadCatalogs();
    // Set before InitProfile, because a fresh profile takes its first due time from this clock.
    UserDaily::Instance().SetClock([this] { return _now; });
    InitProfile();
  }
  // Find's result is dereferenced unchecked, so the id must be one of the table.
  const game::DailyItem& Row(std::int32_t id) { return *game::GameCatalogs::Instance().Daily().Items().Find(id); }
  std::int32_t Rows() { return static_cast<std::int32_t>(game::GameCatalogs::Instance().Daily().Items().Size()); }
  void Advance(std::int64_t milliseconds) { _now = _now.AddMilliseconds(milliseconds); }

  static constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
  // Half an hour before midnight, so that advancing one hour changes the date.
  DateTime _now{2024, 3, 5, 23, 30};
};

TEST_F(UserDailyTest, FreshProfileMayTakeDayOneAtOnce) {
  UserDaily& daily = UserDaily::Instance();
  EXPECT_EQ(daily.NextItemId(), 1);
  EXPECT_EQ(daily.NextItemTime(), _now);
  EXPECT_FALSE(daily.NextItemAvailable());  // not earlier than now: strictly
  Advance(1);
  EXPECT_TRUE(daily.NextItemAvailable());
}

TEST_F(UserDailyTest, ReceivingPaysTheRowAndWaitsOneDayNotUntilMidnight) {
  UserDaily& daily = UserDaily::Instance();
  int received = 0;
  auto subscription = daily.ItemReceived.Subscribe([&] { ++received; });
  Advance(1);
  const game::DailyItem& first = Row(1);
  ASSERT_EQ(first.ItemType, game::ItemType::Currency);
  // In a currency row item id 1 is the soft currency; the other is taken as hard.
  auto& amount = first.ItemId == 1 ? game::UserData::Instance().SoftAmount() : game::UserData::Instance().HardAmount();
  const int before = amount.Value();

  daily.ReceiveItem(first);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(amount.Value(), before + first.ItemsCount);
  EXPECT_EQ(daily.NextItemId(), 2);
  // The wait counts from the moment of taking, one millisecond after the item fell due, not from
  // the due time.
  EXPECT_EQ(daily.NextItemTime(), _now.AddMilliseconds(kDay));
  EXPECT_TRUE(_store.HasKey("daily_progress"));

  InitProfile();  // the next run reads the stored progress
  EXPECT_EQ(daily.NextItemId(), 2);
  EXPECT_EQ(daily.NextItemTime(), _now.AddMilliseconds(kDay));
  Advance(60 * 60 * 1000);  // past midnight: still the same day of waiting
  EXPECT_FALSE(daily.NextItemAvailable());
  // With the hour above this makes exactly one day. The due time is reached but not passed, so one
  // more millisecond is needed.
  Advance(kDay - 60 * 60 * 1000);
  EXPECT_FALSE(daily.NextItemAvailable());
  Advance(1);
  EXPECT_TRUE(daily.NextItemAvailable());
}

TEST_F(UserDailyTest, MissedDaysKeepTheProgress) {
  UserDaily& daily = UserDaily::Instance();
  Advance(1);
  daily.ReceiveItem(Row(1));
  // Taken without moving the clock: ReceiveItem does not itself enforce the wait.
  daily.ReceiveItem(Row(2));
  Advance(9 * kDay);
  InitProfile();  // a run ten days later
  EXPECT_EQ(daily.NextItemId(), 3);
  EXPECT_TRUE(daily.NextItemAvailable());
}

TEST_F(UserDailyTest, AfterTheLastRowTheCalendarStartsOver) {
  UserDaily& daily = UserDaily::Instance();
  // Puts the calendar straight on its last row, due now, without taking the rows before it.
  daily.SaveItem(Rows(), _now);
  Advance(1);
  EXPECT_EQ(daily.NextItemId(), Rows());
  daily.ReceiveItem(Row(Rows()));
  EXPECT_EQ(daily.NextItemId(), 1);
  EXPECT_EQ(daily.NextItemTime(), _now.AddMilliseconds(kDay));
  // Any other id is stored as it is.
  daily.SaveItem(Rows() + 2, _now);
  EXPECT_EQ(daily.NextItemId(), Rows() + 2);
}

}  // namespace
