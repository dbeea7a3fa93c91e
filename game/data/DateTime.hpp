#pragma once
// A wall-clock calendar date and time with millisecond precision and no time
// zone, years 1 to 9999 of the Gregorian calendar. The default value is the
// earliest one (0001-01-01 00:00:00), which the game reads as "never".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class DateTime {
 public:
  constexpr DateTime() = default;
  // An invalid date (month 13, February 30, ...) logs an error and gives MinValue().
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  // The local wall clock.
  static DateTime Now();
  static constexpr DateTime MinValue() { return DateTime(kMinMilliseconds); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxMilliseconds); }
  static constexpr DateTime UnixEpoch() { return DateTime(0); }

  // Milliseconds since 1970-01-01 00:00:00 of the same wall clock; nullopt
  // outside the years 1..9999.
  static std::optional<DateTime> FromUnixMilliseconds(std::int64_t milliseconds);
  constexpr std::int64_t UnixMilliseconds() const { return _unixMilliseconds; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  // The same day at 00:00:00.000.
  DateTime Date() const;

  // Results beyond the calendar's range stop at MinValue() or MaxValue().
  DateTime AddDays(int days) const;
  DateTime AddMilliseconds(std::int64_t milliseconds) const;

  // "2024-03-05 14:07:09.250"
  std::string ToString() const;

  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  static constexpr std::int64_t kMinMilliseconds = -62135596800000;  // 0001-01-01 00:00:00
  static constexpr std::int64_t kMaxMilliseconds = 253402300799999;  // 9999-12-31 23:59:59.999
  constexpr explicit DateTime(std::int64_t unixMilliseconds) : _unixMilliseconds(unixMilliseconds) {}

  std::int64_t _unixMilliseconds = kMinMilliseconds;
};

}  // namespace game
