/*
 * Represents points in time as 100-nanosecond ticks counted from 0001-01-01, and durations as
 * signed counts of the same ticks. Constructors that take calendar parts turn them into ticks
 * through DateToTicks and TimeToTicks, and DateParts goes the other way when a year, month or day
 * is needed. Tick and millisecond arithmetic on dates ends in AddTicks, which enforces the range,
 * while month arithmetic rebuilds the date from its parts. Formatting and exact parsing both run
 * on the token list from Tokenize, so they accept the same format language. The current time comes
 * from the system clock unless the process-wide seam holds a value, which must be set before it
 * can be advanced.
 */
#include "engine/clr/date_time.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/clr/exceptions.h"

namespace engine {
namespace {

// Entry m is the number of days before month m + 1, so month m has entry m minus entry m - 1 days.
// The thirteenth entry lets that subtraction work for December and stops the month search in
// DateParts.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Each cycle differs by one day from a multiple of the next smaller one: 146097 = 4 * 36524 + 1,
// 36524 = 25 * 1461 - 1 and 1461 = 4 * 365 + 1. The extra days are why DateParts has to cap two of
// its quotients at 3.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

// Whole milliseconds in MinValue..MaxValue, the bound the double-valued adders check.
constexpr int64_t kMaxMillis = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

// A function-local static is built on first use, so the seam is ready even if a static initializer
// elsewhere asks for the time. An empty optional means the system clock is used.
std::optional<DateTime>& NowSeam() {
  static std::optional<DateTime> seam;
  return seam;
}

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

// Counts the whole days before the date. For 1970-01-01, y is 1969 and n is 718685 + 492 - 19 + 4
// + 0 + 1 - 1 = 719162 days, which times TicksPerDay gives UnixEpochTicks.
int64_t DateToTicks(int year, int month, int day) {
  // The year and month must be checked before the table is chosen and indexed, since the day check
  // below depends on both.
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  const auto& days = DaysToMonth(year);
  if (day < 1 || day > days.at(static_cast<size_t>(month)) - days.at(static_cast<size_t>(month - 1)))
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  int64_t y = year - 1;
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days.at(static_cast<size_t>(month - 1)) + day - 1;
  return n * TimeSpan::TicksPerDay;
}

// The second must be below 60, so a leap second written as :60 is rejected. The result is always
// less than one day, which lets callers add it to DateToTicks without changing the date.
int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
    throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// An enum class can hold a value outside its enumerators after a cast, such as 3. Refusing it here
// keeps the two kind bits written by ToBinaryRaw meaningful.
void CheckKind(DateTimeKind kind) {
  if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
    throw ArgumentException("Invalid DateTimeKind value.");
}

// value * scale milliseconds, rounded halves to even, as whole ticks.
TimeSpan SpanInterval(double value, double scale) {
  // NaN is tested first so that it raises ArgumentException; otherwise it would fail the range
  // comparison below and be reported as an overflow.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // nearbyint follows the current rounding mode, which by default sends halves to the even
  // neighbour: 2.5 becomes 2 and 3.5 becomes 4. AddMillis, used by the DateTime adders, rounds 2.5
  // to 3 instead.
  double millis = std::nearbyint(value * scale);
  // The largest whole millisecond count whose ticks fit in 64 bits, 922337203685477. Testing
  // against it before the cast also catches infinities, and keeps both the cast and the
  // multiplication in range.
  constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (!(millis <= kLimit && millis >= -kLimit)) throw OverflowException("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Dividing nanoseconds by 100 gives ticks since the Unix epoch, and adding UnixEpochTicks moves
// the origin to 0001-01-01.
int64_t WallClockUtcTicks() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + DateTime::UnixEpochTicks;
}

// Gives the local zone's offset from UTC at that particular instant, so daylight saving time is
// included when it applies. If the conversion fails, the offset is 0 and local time equals UTC.
int64_t LocalOffsetTicks(int64_t utcTicks) {
  std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// ---- formatting and parsing ----

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday must stay first: DayOfWeek() returns 0 for Sunday and indexes this table directly, and
// the parser compares the matched index with DayOfWeek().
constexpr std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbrev = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// One piece of a format string: either a specifier letter with its repeat count, such as M and 2
// for "MM", or literal text with field 0 and count unused. The literal is an owned copy, so tokens
// don't depend on the format's storage.
struct Token {
  char field = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

// Letters accepted here need a matching case in both ToString and TryParseExact. Without one,
// ToString would print nothing for the field and TryParseExact would reject every text that
// reaches it.
bool IsField(char c) {
  switch (c) {
    case 'y': case 'M': case 'd': case 'h': case 'H': case 'm': case 's': case 'f': case 'F': case 't': case 'g':
      return true;
    default:
      return false;
  }
}

// Only a format of exactly one character is a standard form; longer ones pass through as custom
// formats and an empty one acts like "G". The returned view points at static text or at the
// caller's own format, so the latter must stay alive while it is tokenized. The Z in the 'u' form
// is plain text, and no form shifts the value to UTC.
std::string_view ExpandStandard(std::string_view format) {
  if (format.empty()) return "MM/dd/yyyy HH:mm:ss";
  if (format.size() != 1) return format;
  switch (format.front()) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm': case 'M': return "MMMM dd";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y': case 'Y': return "yyyy MMMM";
    default:
      throw FormatException("Input string was not in a correct format.");
  }
}

// Joins neighbouring literals into one token. TryParseExact relies on this when it checks whether
// the text just before an F field ends in '.', because the whole run is then in the single
// preceding token.
void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (!tokens.empty() && tokens.back().field == 0) {
    tokens.back().literal.append(text);
    return;
  }
  Token t;
  t.literal = std::string(text);
  tokens.push_back(std::move(t));
}

void AddField(std::vector<Token>& tokens, char field, int count) {
  // A tick is a ten-millionth of a second, so seven fraction digits are the most there can be. The
  // limit also keeps the scaling loops, which count up to 7, correct.
  if ((field == 'f' || field == 'F') && count > 7) throw FormatException("Input string was not in a correct format.");
  Token t;
  t.field = field;
  t.count = count;
  tokens.push_back(std::move(t));
}

// Splits a custom format into fields and literal runs. Throws FormatException for a malformed or unsupported one.
std::vector<Token> Tokenize(std::string_view format) {
  // Expansion comes first, so a lone "d" means the short date, while "%d" has two characters and
  // reaches the loop below as a custom format.
  format = ExpandStandard(format);
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (IsField(c)) {
      size_t j = i;
      while (j < format.size() && format[j] == c) ++j;
      AddField(tokens, c, static_cast<int>(j - i));
      i = j;
    } else if (c == '\'' || c == '"') {
      std::string text;
      size_t j = i + 1;
      // Only the same quote character closes the run, so "'" can appear inside double quotes and
      // the reverse. A backslash takes the next character as it is, even a quote.
      for (; j < format.size() && format[j] != c; ++j) {
        if (format[j] == '\\') {
          if (++j >= format.size()) break;
        }
        text.push_back(format[j]);
      }
      // Reached when the closing quote is absent, and also when a backslash is the last character,
      // since the inner break leaves j at the end.
      if (j >= format.size())
        throw FormatException("Cannot find a matching quote character for the character '" + std::string(1, c) + "'.");
      // An empty pair of quotes can produce an empty literal token, so code that looks at a
      // literal's last character must test for emptiness first.
      AddLiteral(tokens, text);
      i = j + 1;
    } else if (c == '\\') {
      if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
      AddLiteral(tokens, format.substr(i + 1, 1));
      i += 2;
    } else if (c == '%') {
      // "%d" is the single custom specifier d, not the standard form.
      if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException("Input string was not in a correct format.");
      char next = format[i + 1];
      if (IsField(next)) AddField(tokens, next, 1);
      else AddLiteral(tokens, format.substr(i + 1, 1));
      i += 2;
    } else if (c == 'z' || c == 'K') {
      // Other unknown letters become literal text, such as the T in "yyyy-MM-ddTHH", but these two
      // are refused so that a zone request isn't silently printed as a letter.
      throw FormatException("Time zone specifiers are not supported.");
    } else {
      // ':' and '/' are the invariant separators, which are themselves.
      AddLiteral(tokens, format.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// Pads with leading zeros but never shortens: 5 at width 2 gives "05", and 2024 at width 3 stays
// "2024". Callers pass non-negative values, as a minus sign would end up after the zeros.
void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// Folds only ASCII letters, so the result doesn't depend on the process locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A forward-only cursor over the text being parsed. It holds a view, so the text must outlive it.
// A failed literal or name match leaves the position alone, which lets the caller try an
// alternative; a failed Digits call may already have consumed some digits, so a caller should give
// up or have asked for a single digit.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Between minDigits and maxDigits ASCII digits.
  bool Digits(int minDigits, int maxDigits, int& value) {
    int n = 0;
    int64_t v = 0;
    while (n < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (v > 99'999'999) return false;  // no part has ten digits; stops a long run overflowing
      v = v * 10 + (text_[pos_] - '0');
      ++pos_;
      ++n;
    }
    if (n < minDigits) return false;
    value = static_cast<int>(v);
    return true;
  }
  bool Literal(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  bool LiteralIgnoreCase(std::string_view s) {
    if (!EqualsIgnoreCase(text_.substr(pos_, s.size()), s)) return false;
    pos_ += s.size();
    return true;
  }
  // The index of the longest name matching here, or -1.
  template <size_t N>
  int Name(const std::array<const char*, N>& names) {
    // With no match, bestLength stays 0 and the position doesn't move.
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < N; ++i) {
      std::string_view name = names.at(i);
      if (name.size() > bestLength && EqualsIgnoreCase(text_.substr(pos_, name.size()), name)) {
        best = static_cast<int>(i);
        bestLength = name.size();
      }
    }
    pos_ += bestLength;
    return best;
  }

 private:
  std::string_view text_;
  // Never passes the end of the text, because it grows only by characters that were matched. The
  // substr calls above depend on that, since substr throws for a start beyond the end.
  size_t pos_ = 0;
};

// A part read once, or again with the same value.
bool SetOnce(int& slot, int value) {
  if (slot != -1 && slot != value) return false;
  slot = value;
  return true;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // Every part fits in an int, so the millisecond total fits comfortably in 64 bits.
  int64_t millis = ((static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 +
                     static_cast<int64_t>(minutes) * 60 + seconds) * 1000) + milliseconds;
  // The same bound is used on both sides, so the multiplication below can't overflow. MinValue and
  // MaxValue aren't whole milliseconds and can't be reached through this constructor.
  constexpr int64_t kMax = INT64_MAX / TicksPerMillisecond;
  if (millis > kMax || millis < -kMax) throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
  ticks_ = millis * TicksPerMillisecond;
}

// The second argument is the number of milliseconds in one unit; SpanInterval does the rounding
// and range checks for all five.
TimeSpan TimeSpan::FromMilliseconds(double value) { return SpanInterval(value, 1.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return SpanInterval(value, 1000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanInterval(value, 60'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return SpanInterval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromDays(double value) { return SpanInterval(value, 86'400'000.0); }

TimeSpan TimeSpan::Add(TimeSpan other) const {
  int64_t result;
  // The builtin reports overflow through its return value, whereas overflow in a plain signed
  // addition is undefined behaviour and couldn't be tested afterwards.
  if (__builtin_add_overflow(ticks_, other.ticks_, &result))
    throw OverflowException("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  int64_t result;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
    throw OverflowException("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
  // The minimum has no positive counterpart in 64 bits. Duration() goes through here for negative
  // spans, so it throws for MinValue too.
  if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

std::string TimeSpan::ToString() const {
  std::string out;
  // Work on the magnitude as unsigned so MinValue has no overflow.
  uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  if (ticks_ < 0) out += '-';
  uint64_t days = magnitude / TicksPerDay;
  uint64_t rest = magnitude % TicksPerDay;
  // Days appear only when there are some: 26 hours prints as "1.02:00:00" and 2 hours as
  // "02:00:00".
  if (days != 0) out += std::to_string(days) + ".";
  AppendPadded(out, static_cast<int64_t>(rest / TicksPerHour), 2);
  out += ':';
  AppendPadded(out, static_cast<int64_t>(rest / TicksPerMinute % 60), 2);
  out += ':';
  AppendPadded(out, static_cast<int64_t>(rest / TicksPerSecond % 60), 2);
  // The fraction is in ticks and is padded to seven digits, so 1500000 ticks print as ".1500000";
  // without the padding, small fractions would read as larger ones.
  uint64_t fraction = rest % TicksPerSecond;
  if (fraction != 0) {
    out += '.';
    AppendPadded(out, static_cast<int64_t>(fraction), 7);
  }
  return out;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
TimeSpan operator-(TimeSpan a) { return a.Negate(); }
std::ostream& operator<<(std::ostream& os, TimeSpan span) { return os << span.ToString(); }

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  // The other constructors delegate to this one, so the tick range and the kind are checked in one
  // place.
  if (ticks < 0 || ticks > MaxTicks)
    throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  CheckKind(kind);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(DateToTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
  if (millisecond < 0 || millisecond >= 1000) throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.");
  // No second range check is needed: even the last second of year 9999 plus 999 milliseconds stays
  // below MaxTicks.
  ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

// Every fourth year is a leap year except centuries not divisible by 400: 1900 isn't one, 2000 is.
// DaysToMonth calls this, so DaysInMonth gets its year check from here.
bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("Year must be between 1 and 9999.");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
  const auto& days = DaysToMonth(year);
  return days.at(static_cast<size_t>(month)) - days.at(static_cast<size_t>(month - 1));
}

DateTime DateTime::Now() {
  // Only the ticks of the stored value are used; its own kind is replaced, and no zone offset is
  // applied between Now() and UtcNow() while the seam is set.
  if (const auto& seam = NowSeam(); seam.has_value()) return DateTime(seam.value().Ticks(), DateTimeKind::Local);
  return WallClockNow();
}

DateTime DateTime::WallClockNow() {
  // The clock is read once, so the time and the zone offset added to it belong to the same instant
  // even near a daylight saving change.
  const int64_t utc = WallClockUtcTicks();
  return DateTime(utc + LocalOffsetTicks(utc), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
  if (const auto& seam = NowSeam(); seam.has_value()) return DateTime(seam.value().Ticks(), DateTimeKind::Utc);
  return DateTime(WallClockUtcTicks(), DateTimeKind::Utc);
}

// Follows the seam through Now(), and Date() keeps the Local kind.
DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetNowForTests(std::optional<DateTime> now) { NowSeam() = now; }

void DateTime::AdvanceNowForTests(TimeSpan by) {
  auto& seam = NowSeam();
  if (!seam.has_value()) throw InvalidOperationException("AdvanceNowForTests needs a time set by SetNowForTests first.");
  // The sum is computed before the assignment, so if it leaves the valid range and throws, the
  // fixed time is unchanged. A negative span moves the clock back.
  seam = seam.value() + by;
}

// Peels off 400-, 100-, 4- and 1-year cycles, then finds the month in the cumulative table. For
// 0400-12-31, n is 146096: y100 comes out as 4 and is capped to 3, leaving 36524; y4 is 24,
// leaving 1460; y1 is capped from 4 to 3, leaving 365. The year is 300 + 96 + 3 + 1 = 400, and 365
// falls in December as day 31. Without the caps, such days would land in the following year.
void DateTime::DateParts(int& year, int& month, int& day) const {
  int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
  int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const auto& days = DaysToMonth(year);
  int m = 1;
  while (n >= days.at(static_cast<size_t>(m))) ++m;
  month = m;
  day = n - days.at(static_cast<size_t>(m - 1)) + 1;
}

// Year, Month and Day each repeat the whole conversion, so code that needs several parts calls
// DateParts once instead.
int DateTime::Year() const {
  int y, m, d;
  DateParts(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  DateParts(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  DateParts(y, m, d);
  return d;
}

int DateTime::DayOfYear() const {
  int y, m, d;
  DateParts(y, m, d);
  return DaysToMonth(y).at(static_cast<size_t>(m - 1)) + d;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t result;
  // The overflow test has to come first: after a wrap, result could look like a valid tick count.
  if (__builtin_add_overflow(ticks_, ticks, &result) || result < 0 || result > MaxTicks)
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(result, kind_);
}

DateTime DateTime::Subtract(TimeSpan span) const {
  // This value can't be negated in 64 bits, so it is refused before the negation below.
  if (span.Ticks() == INT64_MIN)
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  return AddTicks(-span.Ticks());
}

namespace {
// value * scale milliseconds, rounded halves away from zero, as the class library's DateTime adders do.
int64_t AddMillis(double value, double scale) {
  // Adding half a unit away from zero and then truncating in the cast rounds 2.5 to 3 and -2.5 to
  // -3.
  double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
  // Written as a negated test so that NaN, for which both comparisons are false, also throws. It
  // must precede the cast, which is undefined for values that don't fit.
  if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
    throw ArgumentOutOfRangeException("Value to add was out of range.");
  return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(AddMillis(value, 1.0)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(AddMillis(value, 1000.0)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(AddMillis(value, 60'000.0)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(AddMillis(value, 3'600'000.0)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(AddMillis(value, 86'400'000.0)); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
  int y, m, d;
  DateParts(y, m, d);
  // Counts months from January of year y, so it may be negative. C++ division truncates toward
  // zero, hence the separate branch: January minus 1 gives index -1, month 12 + 0 = 12 and a year
  // change of -12 / 12 = -1; January minus 12 gives index -12, month 12 - 11 = 1 and -23 / 12 =
  // -1.
  int index = m - 1 + months;
  if (index >= 0) {
    m = index % 12 + 1;
    y += index / 12;
  } else {
    m = 12 + (index + 1) % 12;
    y += (index - 11) / 12;
  }
  if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  int days = DaysInMonth(y, m);
  if (d > days) d = days;
  // The time of day is the remainder within the day and is carried over unchanged, as is the kind.
  return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // 10000 years is 120000 months, exactly the limit of AddMonths, so the multiplication can't
  // overflow. The day clamp applies too: February 29 plus one year is February 28.
  if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("Years value must be between +/-10000.");
  return AddMonths(years * 12);
}

int64_t DateTime::ToBinaryRaw() const {
  // MaxTicks is below 2^62, so the ticks never touch the kind bits. Local sets the top bit, which
  // makes the raw value negative.
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinaryRaw(int64_t raw) {
  uint64_t bits = static_cast<uint64_t>(raw);
  // The mask clears the sign bit, so ticks can't be negative and only the upper bound needs
  // checking.
  int64_t ticks = static_cast<int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull);
  uint64_t kindBits = bits >> 62;
  if (ticks > MaxTicks)
    throw ArgumentException("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  // 3 is the class library's local-in-an-ambiguous-hour marker: still Local.
  DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified : kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
  return DateTime(ticks, kind);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  std::vector<Token> tokens = Tokenize(format);
  // The date parts are worked out once here rather than for each token, since Year(), Month() and
  // Day() would each redo the conversion.
  int year, month, day;
  DateParts(year, month, day);
  int hour = Hour();
  std::string out;
  for (const Token& t : tokens) {
    switch (t.field) {
      case 0:
        out += t.literal;
        break;
      case 'y':
        // Up to two letters print the year within its century: 2005 gives "5" for y and "05" for
        // yy. Three or more print the full year, padded with zeros to the count.
        if (t.count <= 2) AppendPadded(out, year % 100, t.count);
        else AppendPadded(out, year, t.count);
        break;
      case 'M':
        if (t.count <= 2) AppendPadded(out, month, t.count);
        else out += (t.count == 3 ? kMonthAbbrev : kMonthNames).at(static_cast<size_t>(month - 1));
        break;
      case 'd':
        if (t.count <= 2) AppendPadded(out, day, t.count);
        else out += (t.count == 3 ? kDayAbbrev : kDayNames).at(static_cast<size_t>(DayOfWeek()));
        break;
      case 'h':
        // The 12-hour clock has no zero: hours 0 and 12 both print as 12, and 13 prints as 1.
        AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, t.count >= 2 ? 2 : 1);
        break;
      case 'H':
        AppendPadded(out, hour, t.count >= 2 ? 2 : 1);
        break;
      case 'm':
        AppendPadded(out, Minute(), t.count >= 2 ? 2 : 1);
        break;
      case 's':
        AppendPadded(out, Second(), t.count >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F': {
        // The divisor drops the digits beyond the requested count without rounding. For fff it is
        // 10000, so 1239999 ticks print as 123.
        int64_t divisor = 1;
        for (int i = t.count; i < 7; ++i) divisor *= 10;
        std::string digits;
        AppendPadded(digits, (ticks_ % TimeSpan::TicksPerSecond) / divisor, t.count);
        // Capital F also removes trailing zeros, so 120 milliseconds is "120" with fff and "12"
        // with FFF.
        if (t.field == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // An empty F drops the separator before it, as the class library does.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't':
        out += hour < 12 ? (t.count == 1 ? "A" : "AM") : (t.count == 1 ? "P" : "PM");
        break;
      case 'g':
        out += "A.D.";
        break;
      default:
        break;
    }
  }
  return out;
}

// Walks the tokens and the text together, collects the parts in slots where -1 means not given,
// then fills in defaults and builds the value. out is written only just before returning true, so
// it keeps its old value on failure. A malformed format also gives false here, while ParseExact
// throws for it.
bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out) {
  std::vector<Token> tokens;
  try {
    tokens = Tokenize(format);
  } catch (const FormatException&) {
    return false;
  }
  Reader in(text);
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, dayOfWeek = -1;
  int designator = -1;  // 0 AM, 1 PM
  int64_t fraction = 0;
  for (size_t index = 0; index < tokens.size(); ++index) {
    const Token& t = tokens.at(index);
    int value = 0;
    // One digit-count rule for the numeric parts: a single letter reads one or two digits, more read exactly that many.
    auto number = [&](int& slot) {
      int digits = t.count == 1 ? 2 : t.count;
      return in.Digits(t.count == 1 ? 1 : digits, digits, value) && SetOnce(slot, value);
    };
    switch (t.field) {
      case 0:
        // A failed Literal doesn't move the reader, so the same run can be tried again without its
        // final dot. With "ss.FFF", the text "05" matches this way and the fraction stays 0.
        if (!in.Literal(t.literal)) {
          // ToString drops the '.' before an empty F, so the parse lets it be missing there.
          bool beforeF = index + 1 < tokens.size() && tokens.at(index + 1).field == 'F' &&
                         !t.literal.empty() && t.literal.back() == '.';
          if (!beforeF || !in.Literal(std::string_view(t.literal).substr(0, t.literal.size() - 1))) return false;
        }
        break;
      case 'y': {
        int digits = t.count == 1 ? 2 : t.count;
        if (!in.Digits(t.count == 1 ? 1 : digits, digits, value)) return false;
        // Two-digit years fall in 1930..2029, the invariant calendar's window.
        if (t.count <= 2) value += value <= 29 ? 2000 : 1900;
        // The century is added before this comparison, so yy and yyyy in one format agree on "24"
        // and "2024".
        if (!SetOnce(year, value)) return false;
        break;
      }
      case 'M':
        if (t.count <= 2) {
          if (!number(month)) return false;
        } else {
          int index = in.Name(t.count == 3 ? kMonthAbbrev : kMonthNames);
          if (index < 0 || !SetOnce(month, index + 1)) return false;
        }
        break;
      case 'd':
        if (t.count <= 2) {
          if (!number(day)) return false;
        } else {
          int index = in.Name(t.count == 3 ? kDayAbbrev : kDayNames);
          if (index < 0 || !SetOnce(dayOfWeek, index)) return false;
        }
        break;
      case 'h':
      case 'H': {
        // Hours, minutes and seconds treat two or more letters alike and require two digits, which
        // matches how ToString pads them. h and H fill the same slot, so a format using both needs
        // equal numbers.
        int digits = t.count == 1 ? 1 : 2;
        if (!in.Digits(digits, 2, value)) return false;
        if (t.field == 'h' && value > 12) return false;
        if (!SetOnce(hour, value)) return false;
        break;
      }
      case 'm':
      case 's': {
        int digits = t.count == 1 ? 1 : 2;
        if (!in.Digits(digits, 2, value) || !SetOnce(t.field == 'm' ? minute : second, value)) return false;
        break;
      }
      case 'f':
      case 'F': {
        // Lowercase f demands exactly the requested number of digits; F accepts fewer, or none.
        int read = 0;
        int64_t digits = 0;
        for (; read < t.count && !in.AtEnd(); ++read) {
          int digit;
          if (!in.Digits(1, 1, digit)) break;
          digits = digits * 10 + digit;
        }
        if (t.field == 'f' && read != t.count) return false;
        // Scales what was read up to ticks: "123" is multiplied by 10000 and becomes 1230000
        // ticks, or 123 milliseconds.
        for (int i = read; i < 7; ++i) digits *= 10;
        fraction = digits;
        break;
      }
      case 't': {
        int found = -1;
        if (t.count == 1) {
          if (in.LiteralIgnoreCase("A")) found = 0;
          else if (in.LiteralIgnoreCase("P")) found = 1;
        } else {
          if (in.LiteralIgnoreCase("AM")) found = 0;
          else if (in.LiteralIgnoreCase("PM")) found = 1;
        }
        if (found < 0 || !SetOnce(designator, found)) return false;
        break;
      }
      case 'g':
        if (!in.LiteralIgnoreCase("A.D.")) return false;
        break;
      default:
        return false;
    }
  }
  if (!in.AtEnd()) return false;

  // Applied after all tokens, because the designator may come before or after the hour. 3 PM
  // becomes 15, 12 PM stays 12 and 12 AM becomes 0; an hour above 12 is refused. A designator with
  // no hour gives noon for PM and midnight for AM.
  if (designator != -1) {
    if (hour == -1) hour = designator == 1 ? 12 : 0;
    if (hour > 12) return false;
    if (designator == 1 && hour < 12) hour += 12;
    if (designator == 0 && hour == 12) hour = 0;
  }

  // Missing date parts default as the class library's do: no part at all means today; otherwise January,
  // the first, and the current year.
  if (year == -1 || month == -1 || day == -1) {
    // Now() honours the seam, so defaults are repeatable under a fixed clock. "14:30" with "HH:mm"
    // gives today at 14:30, and "2024" with "yyyy" gives 2024-01-01.
    DateTime now = Now();
    if (month == -1 && day == -1) {
      if (year == -1) {
        year = now.Year();
        month = now.Month();
        day = now.Day();
      } else {
        month = 1;
        day = 1;
      }
    } else {
      if (year == -1) year = now.Year();
      if (month == -1) month = 1;
      if (day == -1) day = 1;
    }
  }
  // The slots were checked only for digit counts, so the constructor is what rejects February 30
  // or minute 75; its exception becomes a plain false.
  try {
    DateTime result(year, month, day, hour == -1 ? 0 : hour, minute == -1 ? 0 : minute, second == -1 ? 0 : second);
    result = result.AddTicks(fraction);
    // The weekday can be verified only now that the full date is known. A name that contradicts
    // the date fails the parse.
    if (dayOfWeek != -1 && result.DayOfWeek() != dayOfWeek) return false;
    out = result;
    return true;
  } catch (const ArgumentOutOfRangeException&) {
    return false;
  }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
  // A malformed format is the caller's error, reported as such rather than as a text mismatch.
  Tokenize(format);
  DateTime result;
  if (!TryParseExact(text, format, result)) throw FormatException("String was not recognized as a valid DateTime.");
  return result;
}

// Both operands lie between 0 and MaxTicks, so the difference always fits. Kinds are ignored:
// subtracting a UTC value from a local one includes the zone offset.
TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.Ticks() - b.Ticks()); }
DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
// Prints all seven fraction digits, so two values that differ by a single tick look different in
// output.
std::ostream& operator<<(std::ostream& os, const DateTime& value) { return os << value.ToString("yyyy-MM-dd HH:mm:ss.fffffff"); }

}  // namespace engine
