/*
 * Checks the calendar value type and its conversion to and from Unix milliseconds. The cases
 * cluster at the edges: times before 1970, leap days, and the first and last representable
 * instants. Bad input has two outcomes: invalid parts give the earliest date and an error, while
 * an unusable Unix time gives no value.
 */
#include "game/data/DateTime.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/data/UnixTimeExtensions.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::DateTime;
using game::UnixTimeExtensions;

TEST(DateTimeTest, PartsAndWeekdaysOnBothSidesOf1970) {
  const DateTime d(1969, 12, 31, 23, 59, 58, 999);
  // One second and one millisecond before the epoch, so the count is negative while the parts
  // still read forwards: 58 seconds and 999 milliseconds.
  EXPECT_EQ(d.UnixMilliseconds(), -1001);
  EXPECT_EQ(d.Year(), 1969);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 31);
  EXPECT_EQ(d.Hour(), 23);
  EXPECT_EQ(d.Minute(), 59);
  EXPECT_EQ(d.Second(), 58);
  EXPECT_EQ(d.Millisecond(), 999);
  EXPECT_EQ(d.DayOfWeek(), 3);                       // a Wednesday
  EXPECT_EQ(DateTime::UnixEpoch().DayOfWeek(), 4);  // a Thursday
  EXPECT_EQ(d.Date(), DateTime(1969, 12, 31));
  EXPECT_EQ(d.ToString(), "1969-12-31 23:59:58.999");
  EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00.000");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59.999");
}

TEST(DateTimeTest, AddingDaysCrossesMonthsLeapDaysAndStopsAtTheCalendarEnds) {
  EXPECT_EQ(DateTime(2024, 2, 28, 10).AddDays(1), DateTime(2024, 2, 29, 10));
  EXPECT_EQ(DateTime(2023, 2, 28, 10).AddDays(1), DateTime(2023, 3, 1, 10));
  EXPECT_EQ(DateTime(2024, 12, 31).AddDays(1), DateTime(2025, 1, 1));
  EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(9999, 12, 30).AddDays(5), DateTime::MaxValue());
  EXPECT_EQ(DateTime(1, 1, 2).AddDays(-5), DateTime::MinValue());
  // Offsets far beyond the calendar clamp to its ends, just as the day steps above do.
  EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(INT64_MIN), DateTime::MinValue());
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 0, 1));
}

TEST(DateTimeTest, InvalidPartsLogAndGiveTheEarliestValue) {
  testing_support::LogCapture log;
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
  EXPECT_EQ(DateTime(2024, 13, 1), DateTime::MinValue());
  EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime::MinValue());
  EXPECT_EQ(log.At(engine::log::Level::Error).size(), 3u);
  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeTest, NowIsTheLocalWallClock) {
  const DateTime now = DateTime::Now();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
  EXPECT_EQ(now.Year(), local.tm_year + 1900);
  EXPECT_EQ(now.Date(), DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).Date());
}

TEST(DateTimeTest, UnixTimeRoundsToMillisecondsAndRefusesWhatIsNotADate) {
  EXPECT_EQ(UnixTimeExtensions::ToUnixTime(DateTime(1970, 1, 1, 0, 0, 1)), 1000.0);
  EXPECT_EQ(UnixTimeExtensions::FromUnixTime(1000.4), DateTime(1970, 1, 1, 0, 0, 1));
  // -0.6 rounds to -1, the last millisecond of 1969; dropping the fraction would give the epoch
  // itself.
  EXPECT_EQ(UnixTimeExtensions::FromUnixTime(-0.6), DateTime(1969, 12, 31, 23, 59, 59, 999));
  // The last two values lie one millisecond before the first and one after the last representable
  // instant.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -62135596800001.0, 253402300800000.0})
    EXPECT_EQ(UnixTimeExtensions::FromUnixTime(bad), std::nullopt) << bad;
}

}  // namespace
