/*
 * Pins the calendar, arithmetic, text and binary behaviour of DateTime and TimeSpan, both of which
 * count ticks of 100 ns. Expected results are mostly tables of known values, backed by round trips
 * in which a date is taken apart, formatted or encoded and then rebuilt. Tests that depend on the
 * current time replace the clock through SetNowForTests, which is shared by the whole class. The
 * two types round halves differently, so their tables must not be merged.
 */
#include "engine/clr/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <limits>

#include "engine/clr/exceptions.h"

namespace engine {
namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  // The replaced clock is static and would otherwise stay fixed for the tests that follow.
  void TearDown() override { DateTime::SetNowForTests(std::nullopt); }
};

TEST_F(DateTimeTest, PartsOfKnownDates) {
  struct Case {
    DateTime value;
    int64_t ticks;
    int year, month, day, hour, minute, second, millisecond, dayOfWeek, dayOfYear;
  };
  // Days of the week count from Sunday as 0, so Thursday, 1 January 1970, is 4. For 29 February
  // 2024 the day of the year is 31 + 29 = 60. A millisecond is 10,000 ticks, so the 123 ms appear
  // as 1230000 at the end of the tick count.
  const Case cases[] = {
      {DateTime(1, 1, 1), 0, 1, 1, 1, 0, 0, 0, 0, 1, 1},
      {DateTime(1970, 1, 1), DateTime::UnixEpochTicks, 1970, 1, 1, 0, 0, 0, 0, 4, 1},
      {DateTime(2024, 2, 29, 13, 45, 30, 123), 638448111301230000, 2024, 2, 29, 13, 45, 30, 123, 4, 60},
      {DateTime::MaxValue(), DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 999, 5, 365},
  };
  for (const Case& c : cases) {
    const DateTime& v = c.value;
    SCOPED_TRACE(::testing::Message() << "date " << v);
    EXPECT_EQ(v.Ticks(), c.ticks);
    EXPECT_EQ(v.Year(), c.year);
    EXPECT_EQ(v.Month(), c.month);
    EXPECT_EQ(v.Day(), c.day);
    EXPECT_EQ(v.Hour(), c.hour);
    EXPECT_EQ(v.Minute(), c.minute);
    EXPECT_EQ(v.Second(), c.second);
    EXPECT_EQ(v.Millisecond(), c.millisecond);
    EXPECT_EQ(v.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(v.DayOfYear(), c.dayOfYear);
  }
}

TEST_F(DateTimeTest, EveryDayOfFourCenturiesRoundTripsThroughItsParts) {
  // 1600..2400 covers both century rules (1700 is not leap, 2000 is) and two 400-year cycle ends.
  DateTime day(1600, 1, 1);
  const DateTime end(2401, 1, 1);
  int previousDayOfWeek = day.DayOfWeek();
  // Seeded as if the day before belonged to a December, so 1 January passes the check for the
  // first of the next month: 12 % 12 + 1 = 1.
  int previousDay = 0, previousMonth = 12;
  while (day < end) {
    const int y = day.Year(), m = day.Month(), d = day.Day();
    // Asserts are used in this loop so that a calendar error stops at its first day, rather than
    // being reported for nearly 300,000 of them.
    ASSERT_EQ(DateTime(y, m, d).Ticks(), day.Ticks()) << y << "-" << m << "-" << d;
    // A day either follows the last one within its month or is the first of the next month. This
    // rules out skipped and repeated days but not a month of the wrong length; the day of the year
    // checked on 31 December covers the total.
    const bool nextDayInMonth = d == previousDay + 1 && (m == previousMonth);
    const bool firstOfNextMonth = d == 1 && (m == previousMonth % 12 + 1);
    ASSERT_TRUE(nextDayInMonth || firstOfNextMonth)
        << y << "-" << m << "-" << d;
    if (d == 1 && m == 1) {
      ASSERT_EQ(day.DayOfYear(), 1) << y;
    }
    if (m == 12 && d == 31) {
      ASSERT_EQ(day.DayOfYear(), DateTime::IsLeapYear(y) ? 366 : 365) << y;
    }
    previousDay = d;
    previousMonth = m;
    day = day.AddDays(1);
    // The weekday has to move on by one, also across month, year and century ends.
    ASSERT_EQ(day.DayOfWeek(), (previousDayOfWeek + 1) % 7);
    previousDayOfWeek = day.DayOfWeek();
  }
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
}

TEST_F(DateTimeTest, BadPartsThrow) {
  // Each case leaves a single part out of range, so no other check can hide the one meant. Values
  // one past the limit are used, such as hour 24 and second 60.
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 0, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 4, 31), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, -1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(int64_t{-1}), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
  // Valid ticks with a kind beyond the three defined ones; the error is about the argument, not a
  // range.
  EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), ArgumentException);
}

TEST_F(DateTimeTest, AddersRoundToTheMillisecondHalvesAwayFromZero) {
  const DateTime base(2024, 1, 1, 12, 0, 0);
  struct Case {
    const char* what;
    DateTime got;
    int64_t deltaTicks;
  };
  // 0.0005 s is half a millisecond and becomes a whole one, 10,000 ticks, with the sign kept.
  // 1.2345 s is 1234.5 ms and becomes 1235, or 12,350,000 ticks. AddTicks is exact and skips the
  // rounding.
  const Case cases[] = {
      {"AddSeconds(0.0005)", base.AddSeconds(0.0005), 10'000},
      {"AddSeconds(-0.0005)", base.AddSeconds(-0.0005), -10'000},
      {"AddSeconds(0.0004)", base.AddSeconds(0.0004), 0},
      {"AddMilliseconds(2.5)", base.AddMilliseconds(2.5), 30'000},
      {"AddSeconds(1.2345)", base.AddSeconds(1.2345), 12'350'000},
      {"AddMinutes(1.5)", base.AddMinutes(1.5), 900'000'000},
      {"AddHours(-2)", base.AddHours(-2), -72'000'000'000},
      {"AddDays(1.5)", base.AddDays(1.5), 1'296'000'000'000},
      {"AddTicks(7)", base.AddTicks(7), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.Ticks() - base.Ticks(), c.deltaTicks) << c.what;
  EXPECT_EQ(DateTime(0, DateTimeKind::Utc).AddSeconds(1).Kind(), DateTimeKind::Utc) << "the kind is kept";
}

TEST_F(DateTimeTest, AddersThrowOutsideTheRange) {
  // The last tick is still a valid date; one more is not.
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
  // This many days does not fit 64-bit ticks, so the range has to be checked before converting
  // from double.
  EXPECT_THROW(DateTime::MinValue().AddDays(1e20), ArgumentOutOfRangeException);
  // NaN fails every ordered comparison, so a check written only as too small or too large would
  // let it through.
  EXPECT_THROW(DateTime::MinValue().AddDays(std::numeric_limits<double>::quiet_NaN()), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan::FromTicks(1), ArgumentOutOfRangeException);
  // The smallest span has no positive counterpart in 64 bits, so subtracting it cannot be done by
  // negating it and adding.
  EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue().AddTicks(INT64_MAX).AddTicks(INT64_MAX), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, AddMonthsClampsTheDay) {
  struct Case {
    DateTime from;
    int months;
    DateTime want;
  };
  // The day is cut to the length of the target month: 31 January plus one month gives the 29th in
  // 2024 and the 28th in 2023. Going back 13 months from January 2024 crosses two year ends and
  // lands in December 2022. The time of day is untouched, as the 8:30 case shows.
  const Case cases[] = {
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},     {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},    {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},  {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
      {DateTime(2024, 2, 29, 8, 30, 0), 12, DateTime(2025, 2, 28, 8, 30, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.want) << c.from << " + " << c.months;
  // From one leap year to another, the 29th needs no cut.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  // The result would fall in year 10000, past the supported range.
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ArithmeticDateAndComparisons) {
  const DateTime a(2024, 3, 10, 8, 0, 0, DateTimeKind::Local);
  const DateTime b(2024, 3, 12, 20, 30, 0);
  // The kinds differ, Local and Unspecified, yet nothing is converted: from the 10th at 8:00 to
  // the 12th at 20:30 is 2 days, 12 hours and 30 minutes.
  const TimeSpan gap = b - a;
  EXPECT_EQ(gap.Days(), 2);
  EXPECT_EQ(gap.Hours(), 12);
  EXPECT_EQ(gap.Minutes(), 30);
  EXPECT_EQ(a + gap, b);
  EXPECT_EQ(b - gap, a);
  EXPECT_LT(a, b);
  EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Utc), a) << "comparison ignores the kind";
  EXPECT_EQ(a.Date(), DateTime(2024, 3, 10));
  // Tested on its own because equality ignores the kind and would not notice its loss.
  EXPECT_EQ(a.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(b.TimeOfDay(), TimeSpan(20, 30, 0));
}

TEST_F(DateTimeTest, NowSeam) {
  const DateTime fixed(2025, 1, 1, 23, 59, 30, DateTimeKind::Unspecified);
  DateTime::SetNowForTests(fixed);
  // With a fixed clock, Now and UtcNow return the same ticks and differ only in kind; no zone
  // offset is applied, so results do not depend on the machine's time zone.
  EXPECT_EQ(DateTime::Now().Ticks(), fixed.Ticks());
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::UtcNow().Ticks(), fixed.Ticks());
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Today(), DateTime(2025, 1, 1));
  // 23:59:30 plus 45 s is 0:00:15 on the next day, so Today has to move as well.
  DateTime::AdvanceNowForTests(TimeSpan::FromSeconds(45));
  EXPECT_EQ(DateTime::Now(), DateTime(2025, 1, 2, 0, 0, 15));
  EXPECT_EQ(DateTime::Today(), DateTime(2025, 1, 2));

  DateTime::SetNowForTests(std::nullopt);
  // There must be a fixed time to advance; the real clock cannot be moved.
  EXPECT_THROW(DateTime::AdvanceNowForTests(TimeSpan::FromSeconds(1)), InvalidOperationException);
  // Back on the wall clock.
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  // Microseconds times 10 are ticks, shifted from the Unix epoch to year 1.
  const int64_t wallTicks = std::chrono::duration_cast<std::chrono::microseconds>(wall).count() * 10 + DateTime::UnixEpochTicks;
  // The two clocks are read one after the other, so a minute of difference is allowed.
  EXPECT_LT(std::llabs(DateTime::UtcNow().Ticks() - wallTicks), 60 * TimeSpan::TicksPerSecond);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  // Local time is at most 14 hours from UTC; the extra hour is slack.
  EXPECT_LE(std::llabs(DateTime::Now().Ticks() - DateTime::UtcNow().Ticks()), 15 * TimeSpan::TicksPerHour);
}

TEST_F(DateTimeTest, BinaryRawFormKeepsTicksAndKind) {
  const DateTime local(2024, 5, 6, 7, 8, 9, DateTimeKind::Local);
  // The kind sits in the top two bits above the ticks. Local sets the highest, turning a leading
  // hex 08DC into 88DC.
  EXPECT_EQ(local.ToBinaryRaw(), static_cast<int64_t>(0x88DC6D9B48E39280ull));
  for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
    const DateTime v(local.Ticks(), kind);
    const DateTime back = DateTime::FromBinaryRaw(v.ToBinaryRaw());
    EXPECT_EQ(back.Ticks(), v.Ticks()) << "kind " << static_cast<int>(kind);
    EXPECT_EQ(back.Kind(), kind);
  }
  // An unspecified kind leaves both bits clear, so the raw value is simply the ticks.
  EXPECT_EQ(DateTime::MaxValue().ToBinaryRaw(), DateTime::MaxTicks);
  // Both kind bits set is also read as Local, and they must be masked off before the ticks are
  // used.
  const int64_t ambiguousLocal = static_cast<int64_t>(static_cast<uint64_t>(local.Ticks()) | (3ull << 62));
  EXPECT_EQ(DateTime::FromBinaryRaw(ambiguousLocal).Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinaryRaw(ambiguousLocal).Ticks(), local.Ticks());
  EXPECT_THROW(DateTime::FromBinaryRaw(DateTime::MaxTicks + 1), ArgumentException);
  // All 62 tick bits set with no kind: the value fits its field but lies past the last valid date.
  EXPECT_THROW(DateTime::FromBinaryRaw(0x3FFF'FFFF'FFFF'FFFF), ArgumentException);
}

TEST_F(DateTimeTest, FormatsCustomAndStandardSpecifiers) {
  const DateTime t(2024, 3, 5, 14, 7, 9, 45);  // a Tuesday
  struct Case {
    const char* format;
    const char* want;
  };
  // A format of one letter is a standard form, a longer one is custom: d gives the whole short
  // date, while %d gives just the day, 5. Likewise g alone is date and time, but within a longer
  // format it is the era. Fractions are cut, not rounded, so 45 ms prints as 04 with ff and as 0
  // with f. An empty format acts like G.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.045"},
      {"M/d/yy h:m:s tt", "3/5/24 2:7:9 PM"},
      {"hh:mm t", "02:07 P"},
      {"ss.ff|ss.f|ss.FFF|ss.FF", "09.04|09.0|09.045|09.04"},
      {"'Day' d 'of' MMMM", "Day 5 of March"},
      {"\"quoted: yyyy\" yyyy", "quoted: yyyy 2024"},
      {"ddd, dd MMM", "Tue, 05 Mar"},
      {"dddd", "Tuesday"},
      {"\\y\\y yyyy", "yy 2024"},
      {"%d", "5"},
      {"%M", "3"},
      {"%y", "24"},
      {"yyyyy", "02024"},
      {"HH\\hmm", "14h07"},
      {"g yyyy", "A.D. 2024"},
      {"d", "03/05/2024"},
      {"D", "Tuesday, 05 March 2024"},
      {"t", "14:07"},
      {"T", "14:07:09"},
      {"g", "03/05/2024 14:07"},
      {"G", "03/05/2024 14:07:09"},
      {"s", "2024-03-05T14:07:09"},
      {"u", "2024-03-05 14:07:09Z"},
      {"y", "2024 March"},
      {"M", "March 05"},
      {"", "03/05/2024 14:07:09"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format), c.want) << "format \"" << c.format << "\"";
  EXPECT_EQ(t.ToString(), "03/05/2024 14:07:09");
  // Twelve-hour edges, and an empty F dropping its separator.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 30, 0).ToString("hh:mm tt"), "12:30 AM");
  // Noon is 12 PM and half past midnight is 12:30 AM; hour 0 is never printed on the twelve-hour
  // clock.
  EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToString("h:mm tt"), "12:00 PM");
  EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToString("ss.FFF"), "00");
  // Year 5 shows the padding: four digits, two digits, and none.
  EXPECT_EQ(DateTime(5, 6, 7).ToString("yyyy yy %y"), "0005 05 5");
  // Seven fraction digits reach down to a single tick, so 1,234,567 ticks print in full.
  EXPECT_EQ(DateTime(DateTime(2024, 1, 1).Ticks() + 1234567).ToString("fffffff FFFFFFF"), "1234567 1234567");
}

TEST_F(DateTimeTest, BadFormatsThrow) {
  const DateTime t(2024, 3, 5);
  // Open quotes, a trailing backslash, a percent sign with nothing usable after it, zone
  // specifiers, an unknown letter and one more f than the seven digits a tick can fill.
  for (const char* format : {"'unterminated", "yyyy\\", "%", "%%", "zzz", "K", "Q", "ffffffff"})
    EXPECT_THROW(t.ToString(format), FormatException) << "format \"" << format << "\"";
}

TEST_F(DateTimeTest, ParseExactRoundTripsFormattedText) {
  const DateTime values[] = {DateTime(2024, 3, 5, 14, 7, 9, 45), DateTime(1999, 12, 31, 0, 0, 0, 999),
                             DateTime(2000, 2, 29, 12, 59, 1), DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59)};
  // All of these carry the full date, the time and the milliseconds, so nothing is lost and the
  // parsed value can be compared exactly. A format added here has to do the same.
  const char* formats[] = {"yyyy-MM-dd HH:mm:ss.fff", "MM/dd/yyyy hh:mm:ss.fff tt", "dddd, dd MMMM yyyy HH:mm:ss.fff",
                           "yyyyMMdd'T'HHmmssfff",   "d/M/yyyy H:m:s.FFF",         "ddd MMM d yyyy h:mm:ss.fff t"};
  for (const DateTime& v : values) {
    for (const char* format : formats) {
      const std::string text = v.ToString(format);
      DateTime back;
      ASSERT_TRUE(DateTime::TryParseExact(text, format, back)) << "\"" << text << "\" as \"" << format << "\"";
      EXPECT_EQ(back, v) << "\"" << text << "\" as \"" << format << "\"";
      // The text says nothing about the kind, so it comes back unspecified.
      EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
      EXPECT_EQ(DateTime::ParseExact(text, format), v);
    }
  }
  const DateTime v = values[0];
  EXPECT_EQ(DateTime::ParseExact(v.ToString(), "G"), DateTime(2024, 3, 5, 14, 7, 9)) << "the default form drops milliseconds";
}

TEST_F(DateTimeTest, ParseExactRejectsMismatches) {
  struct Case {
    const char* text;
    const char* format;
  };
  // Spacing, digit counts and literals have to match exactly, and parts that are readable on their
  // own must also agree: a weekday has to fit its date, and a repeated part has to repeat its
  // value. With hh, hour 13 is out of range.
  const Case cases[] = {
      {"2024-02-30", "yyyy-MM-dd"},           // no such day
      {"2024-1-05", "yyyy-MM-dd"},            // MM needs two digits
      {"24-01-05", "yyyy-MM-dd"},             // yyyy needs four
      {"2024-01-05x", "yyyy-MM-dd"},          // text left over
      {"2024-01-0", "yyyy-MM-dd"},            // text runs out
      {"2024/01/05", "yyyy-MM-dd"},           // wrong literal
      {"Mon, 05 Jan 2024", "ddd, dd MMM yyyy"},  // 5 January 2024 is a Friday
      {"13:00 PM", "hh:mm tt"},
      {"10:00 XM", "hh:mm tt"},
      {"25:00", "HH:mm"},
      {"10:61", "HH:mm"},
      {"05 Foo 2024", "dd MMM yyyy"},
      {"2024 2025", "yyyy yyyy"},             // one part, two values
      {"12.5", "ss.ff"},                      // ff needs two digits
      {"2024", "'unterminated"},
      {"1234567890123456789012345", "yyyyyyyyyyyyyyyyyyyyyyyyy"},  // must fail, not overflow
  };
  for (const Case& c : cases) {
    // A starting value no case could produce, so a write to the output during a failed parse would
    // show.
    DateTime out(123);
    EXPECT_FALSE(DateTime::TryParseExact(c.text, c.format, out)) << "\"" << c.text << "\" as \"" << c.format << "\"";
    EXPECT_EQ(out.Ticks(), 123) << "a failed parse leaves the output alone";
  }
  EXPECT_THROW(DateTime::ParseExact("2024-02-30", "yyyy-MM-dd"), FormatException);
  // A malformed format raises the same exception as text that does not match, whereas
  // TryParseExact returns false for both.
  EXPECT_THROW(DateTime::ParseExact("2024", "'unterminated"), FormatException);
}

TEST_F(DateTimeTest, ParseExactLeniencyAndDefaults) {
  // Parts absent from the text are filled from the current date, so the clock is fixed to make the
  // results repeatable.
  DateTime::SetNowForTests(DateTime(2031, 7, 20, 9, 15, 0));
  struct Case {
    const char* text;
    const char* format;
    DateTime want;
  };
  // With no date part the result is today; with a month but no year it is this year; with a year,
  // a missing month or day becomes 1. Two-digit years turn at 30: 29 is 2029, 30 is 1930. Month
  // names and AM/PM ignore case, 12 AM is hour 0, and a lone 5 under FFF means 500 ms.
  const Case cases[] = {
      {"14:30", "HH:mm", DateTime(2031, 7, 20, 14, 30, 0)},  // no date part: today
      {"2024", "yyyy", DateTime(2024, 1, 1)},
      {"03/05", "MM/dd", DateTime(2031, 3, 5)},  // no year: this year
      {"29", "yy", DateTime(2029, 1, 1)},
      {"30", "yy", DateTime(1930, 1, 1)},
      {"05 mar 2024 02:00 pm", "dd MMM yyyy hh:mm tt", DateTime(2024, 3, 5, 14, 0, 0)},
      {"5 MARCH 2024", "d MMMM yyyy", DateTime(2024, 3, 5)},
      {"12:00 AM", "hh:mm tt", DateTime(2031, 7, 20, 0, 0, 0)},
      {"12:00 PM", "hh:mm tt", DateTime(2031, 7, 20, 12, 0, 0)},
      {"1/2/2024 3:04:05", "d/M/yyyy H:mm:ss", DateTime(2024, 2, 1, 3, 4, 5)},
      {"10:00:00.5", "HH:mm:ss.FFF", DateTime(2031, 7, 20, 10, 0, 0, 500)},
      {"2024 2024", "yyyy yyyy", DateTime(2024, 1, 1)},
      {"Fri 05 Jan 2024", "ddd dd MMM yyyy", DateTime(2024, 1, 5)},
  };
  for (const Case& c : cases) {
    DateTime out;
    ASSERT_TRUE(DateTime::TryParseExact(c.text, c.format, out)) << "\"" << c.text << "\" as \"" << c.format << "\"";
    EXPECT_EQ(out, c.want) << "\"" << c.text << "\" as \"" << c.format << "\" gave " << out;
  }
}

TEST(TimeSpan, FromSecondsRoundsToTheMillisecondHalvesToEven) {
  const TimeSpan lap = TimeSpan::FromSeconds(75.456);
  EXPECT_EQ(lap.Ticks(), 754'560'000);
  EXPECT_EQ(lap.Minutes(), 1);
  EXPECT_EQ(lap.Seconds(), 15);
  EXPECT_EQ(lap.Milliseconds(), 456);
  // Integer division cuts 456 ms to 45 hundredths; rounding would show 46.
  EXPECT_EQ(lap.Milliseconds() / 10, 45) << "a display of hundredths reads 1:15.45";
  struct Case {
    const char* what;
    TimeSpan got;
    int64_t millis;
  };
  // A tie goes to the even millisecond: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. The
  // DateTime adders turn the same 2.5 into 3.
  const Case cases[] = {
      {"FromSeconds(0.0025)", TimeSpan::FromSeconds(0.0025), 2},
      {"FromSeconds(0.0035)", TimeSpan::FromSeconds(0.0035), 4},
      {"FromMilliseconds(2.5)", TimeSpan::FromMilliseconds(2.5), 2},
      {"FromMilliseconds(3.5)", TimeSpan::FromMilliseconds(3.5), 4},
      {"FromMilliseconds(-2.5)", TimeSpan::FromMilliseconds(-2.5), -2},
      {"FromMilliseconds(0.4)", TimeSpan::FromMilliseconds(0.4), 0},
      {"FromMilliseconds(2.6)", TimeSpan::FromMilliseconds(2.6), 3},
      {"FromMinutes(1.5)", TimeSpan::FromMinutes(1.5), 90'000},
      {"FromHours(0.5)", TimeSpan::FromHours(0.5), 1'800'000},
      {"FromDays(-1)", TimeSpan::FromDays(-1), -86'400'000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.Ticks(), c.millis * TimeSpan::TicksPerMillisecond) << c.what;
  EXPECT_EQ(TimeSpan::FromTicks(12345).Ticks(), 12345) << "ticks are not rounded";
  // NaN counts as a bad argument, while a number too large for the ticks, infinity included, is an
  // overflow.
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), ArgumentException);
  EXPECT_THROW(TimeSpan::FromSeconds(1e300), OverflowException);
  EXPECT_THROW(TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), OverflowException);
}

TEST(TimeSpan, PartsTotalsAndText) {
  const TimeSpan span(1, 2, 3, 4, 500);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 500);
  // Totals include the smaller parts: 1 day and 2 hours are 26, then 3 minutes and 4.5 seconds as
  // fractions of an hour.
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
  // The days stand before a dot and the fraction has seven digits, one per tick. Both are left out
  // when zero, as the text of Zero shows.
  EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");
  EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1) << "hours carry into days";
  const TimeSpan negative = -span;
  // Every part read here carries the sign, but the text has a single minus at the front.
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Milliseconds(), -500);
  EXPECT_EQ(negative.ToString(), "-1.02:03:04.5000000");
  EXPECT_EQ(negative.Duration(), span);
  EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
  // Its absolute value does not fit 64 bits, so formatting cannot begin by negating the span.
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

TEST(TimeSpan, ArithmeticAndOverflow) {
  EXPECT_EQ(TimeSpan::FromSeconds(1) + TimeSpan::FromMilliseconds(250), TimeSpan::FromMilliseconds(1250));
  EXPECT_EQ(TimeSpan::FromSeconds(1) - TimeSpan::FromSeconds(3), TimeSpan::FromSeconds(-2));
  EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan::FromTicks(1), OverflowException);
  // The negative range reaches one tick further than the positive one, so this negation overflows.
  EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
  // The constructor reports a total beyond the tick range as a bad argument, unlike the operators
  // above. The sum must be checked, since these days alone already exceed 64 bits of ticks.
  EXPECT_THROW(TimeSpan(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
