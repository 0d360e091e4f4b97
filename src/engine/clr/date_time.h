#pragma once
// The class library's DateTime and TimeSpan: 100-ns ticks, invariant-culture formatting, and a clock seam so
// tests fix DateTime::Now.
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Throws ArgumentOutOfRangeException when the total does not fit.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest millisecond, halves to even: FromSeconds(75.456) is 1:15.456, FromSeconds(0.0025)
  // is 2 ms. NaN throws ArgumentException, a value too large OverflowException.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr int64_t Ticks() const { return ticks_; }
  // Components carry the sign of the span, as the class library's do.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  // Overflow throws OverflowException.
  TimeSpan Add(TimeSpan other) const;
  TimeSpan Subtract(TimeSpan other) const;
  TimeSpan Negate() const;
  TimeSpan Duration() const;

  // "[-][d.]hh:mm:ss[.fffffff]", the class library's constant form.
  std::string ToString() const;

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a);
std::ostream& operator<<(std::ostream& os, TimeSpan span);

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] throw ArgumentOutOfRangeException.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Parts out of range (month 13, February 30, hour 24, ...) throw ArgumentOutOfRangeException.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  // The wall clock (local zone, or UTC), unless a test has set the seam.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();
  // The wall clock's local time, whatever a test has set: for names that must differ between runs.
  static DateTime WallClockNow();
  // Now() then answers exactly this value with Kind Local, and UtcNow() the same ticks as Utc. nullopt restores
  // the wall clock.
  static void SetNowForTests(std::optional<DateTime> now);
  // Moves the fixed clock on; throws InvalidOperationException when no time has been set.
  static void AdvanceNowForTests(TimeSpan by);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  // 0 = Sunday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // A result outside MinValue..MaxValue throws ArgumentOutOfRangeException. The double forms round the value
  // to a whole millisecond, halves away from zero, as the class library does.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime Subtract(TimeSpan span) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // The day is clamped to the target month's length (January 31 + 1 month is February 28 or 29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  // The serialized form: ticks in the low 62 bits, the kind in the top two.
  int64_t ToBinaryRaw() const;
  // Top bits 3 read as Local. Ticks beyond MaxValue throw ArgumentException.
  static DateTime FromBinaryRaw(int64_t raw);

  // "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Custom specifiers y M d h H m s f F t, ':' and '/', quoted literals, '\' escapes and '%'; the standard
  // single-letter forms d D t T g G s u. Invariant culture. A bad format throws FormatException.
  std::string ToString(std::string_view format) const;
  // The same specifiers; the whole text must match. Missing date parts default as the class library's do
  // (today when no date part is given). Kind is Unspecified.
  static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);
  // Throws FormatException when the text does not match.
  static DateTime ParseExact(std::string_view text, std::string_view format);

  // Comparisons look at ticks only, as the class library's do.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  void DateParts(int& year, int& month, int& day) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

TimeSpan operator-(DateTime a, DateTime b);
DateTime operator+(DateTime a, TimeSpan b);
DateTime operator-(DateTime a, TimeSpan b);
std::ostream& operator<<(std::ostream& os, const DateTime& value);

}  // namespace engine
