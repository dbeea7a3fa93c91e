/*
 * Converts between calendar fields and the single count of milliseconds that a DateTime holds. The
 * constructor checks the fields and packs them into the count, and the getters unpack it again
 * through Split(), so nothing is cached. Day arithmetic and clamping work on the count alone.
 * Dates before 1970 have negative counts, which is why the day is found by rounding down.
 */
#include "game/data/DateTime.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace game {
namespace {

namespace chr = std::chrono;
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// C++ division rounds towards zero, so one is subtracted when there is a remainder and the signs
// differ: -1 / 86400000 is 0, but the floor is -1. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

struct Parts {
  chr::year_month_day date;
  std::int64_t millisecondOfDay;
};

// Splits a count into its day and the time within that day, which is never negative. For -1 the
// day is -1, giving 1969-12-31, and the rest is -1 + 86400000 = 86399999, the last millisecond of
// that day.
Parts Split(std::int64_t unixMilliseconds) {
  const std::int64_t days = FloorDiv(unixMilliseconds, kMillisecondsPerDay);
  return {chr::year_month_day(chr::sys_days(chr::days(days))), unixMilliseconds - days * kMillisecondsPerDay};
}

// Expects a date that has passed IsValid(). 1970-01-01 gives 0, 1970-01-02 gives 1 and 1969-12-31
// gives -1.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
  return chr::sys_days(chr::year(year) / chr::month(static_cast<unsigned>(month)) / chr::day(static_cast<unsigned>(day)))
      .time_since_epoch()
      .count();
}

}  // namespace

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The ranges are checked before the chrono types are built, because those do not reliably keep
  // numbers far outside them, such as a day above 255.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                 chr::day(static_cast<unsigned>(day))};
  // ok() knows the month lengths and leap years: it accepts 2024-02-29 and rejects 2023-02-29.
  return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
    engine::log::Error("[DateTime::DateTime] Not a date: {0}-{1}-{2} {3}:{4}:{5}.{6}", year, month, day, hour, minute,
                       second, millisecond);
    // Leaves the member at its default, the earliest date.
    return;
  }
  // For 14:07:09.250 the time part is ((14 * 60 + 7) * 60 + 9) * 1000 + 250 = 50829250, added to
  // the milliseconds of the whole days.
  _unixMilliseconds = DaysSinceEpoch(year, month, day) * kMillisecondsPerDay +
                      ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;
}

DateTime DateTime::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0. Its seconds can reach 60 in a leap second, which
  // the constructor would reject, so they stop at 59.
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1'000'000));
}

std::optional<DateTime> DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  // The private constructor does not check its argument, so the range is tested here first.
  if (milliseconds < kMinMilliseconds || milliseconds > kMaxMilliseconds) return std::nullopt;
  return DateTime(milliseconds);
}

int DateTime::Year() const { return static_cast<int>(Split(_unixMilliseconds).date.year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Split(_unixMilliseconds).date.month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Split(_unixMilliseconds).date.day())); }
int DateTime::Hour() const { return static_cast<int>(Split(_unixMilliseconds).millisecondOfDay / 3'600'000); }
// Whole minutes of the day, then the part within the hour: 50829250 / 60000 is 847, and 847 % 60
// is 7.
int DateTime::Minute() const { return static_cast<int>(Split(_unixMilliseconds).millisecondOfDay / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>(Split(_unixMilliseconds).millisecondOfDay / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(Split(_unixMilliseconds).millisecondOfDay % 1000); }

int DateTime::DayOfWeek() const {
  return static_cast<int>(chr::weekday(chr::sys_days(Split(_unixMilliseconds).date)).c_encoding());
}

DateTime DateTime::Date() const { return DateTime(_unixMilliseconds - Split(_unixMilliseconds).millisecondOfDay); }

// Multiplied in 64 bits, because even 25 days in milliseconds exceed a 32-bit int.
DateTime DateTime::AddDays(int days) const { return AddMilliseconds(std::int64_t{days} * kMillisecondsPerDay); }

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
  // Clamped first so that the sum cannot overflow.
  constexpr std::int64_t kSpan = kMaxMilliseconds - kMinMilliseconds;
  // The span is the distance between the two ends of the calendar, so a clamped step still reaches
  // either end from any date and the result stays the same.
  const std::int64_t step = std::clamp(milliseconds, -kSpan, kSpan);
  return DateTime(std::clamp(_unixMilliseconds + step, kMinMilliseconds, kMaxMilliseconds));
}

std::string DateTime::ToString() const {
  // Fixed widths with leading zeros make the texts sort in the same order as the dates.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", Year(), Month(), Day(), Hour(), Minute(), Second(),
                     Millisecond());
}

}  // namespace game
