#include "engine/clr/strings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/clr/log.h"

namespace engine {
namespace {

// Outside text for the log: whole when short, else its start, never split inside a character, and its length.
TEST(Strings, ExcerptKeepsAShortStartAndTheLength) {
  EXPECT_EQ(Excerpt("short", 5), "short");
  EXPECT_EQ(Excerpt("abcdef", 3), "abc... (6 bytes)");
  // "\xC3\xA9" is one character: a cut after its first byte backs off before it.
  EXPECT_EQ(Excerpt("ab\xC3\xA9z", 3), "ab... (5 bytes)");
  EXPECT_EQ(Excerpt(std::string(100000, 'x')).size(), 200 + std::string("... (100000 bytes)").size());
}

// A peer's control bytes never reach the log raw: no forged line, no escape sequence, no bell.
TEST(Strings, ExcerptEscapesControlsAndInvalidBytes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"ok\nFAKE line", "ok\\x0aFAKE line"},
      {"\x1b[2J\x07", "\\x1b[2J\\x07"},
      {"tab\there\r", "tab\\x09here\\x0d"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xC2\x9B" "31m", "c1 \\xc2\\x9b31m"},
      {"kept \xC2\xA0\xC3\xA9 \xE2\x98\x85", "kept \xC2\xA0\xC3\xA9 \xE2\x98\x85"},
      {"bad \xFF", "bad \\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(Excerpt(c.in), c.out) << c.in;
  EXPECT_EQ(Excerpt("\n\n\nabc", 4), "\\x0a\\x0a\\x0aa... (6 bytes)") << "cut first, then escaped";
}

TEST(Strings, InvalidUtf8IsEscapedAndValidTextKept) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"sch\xC3\xA4rpe \xE2\x98\x85", "sch\xC3\xA4rpe \xE2\x98\x85"},
      {"\xD0\xAC" "ayer", "\xD0\xAC" "ayer"},  // a flipped bit that still makes a character
      {"\xD0" "layer", "\\xd0layer"},         // one that does not
      {"a\xFF\xFE", "a\\xff\\xfe"},
      {"\xE2\x98", "\\xe2\\x98"},             // cut short
      {"\xC0\xAF", "\\xc0\\xaf"},             // overlong
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},    // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeInvalidUtf8(c.in), c.out) << c.in;
}

TEST(Strings, TheLogOnlyEverHoldsValidText) {
  CapturingLogSink sink;
  Debug::SetSink(&sink);
  Debug::LogError("Invalid JSON: last read: '\"a\xFF'");
  Debug::Log("fine \xE2\x98\x85");
  // The sink is a local, so it is detached before the ASSERT below, which returns from the test on
  // failure and would leave Debug pointing at a dead object.
  Debug::SetSink(nullptr);
  ASSERT_EQ(sink.Lines().size(), 2u);
  EXPECT_EQ(sink.Lines()[0].text, "Invalid JSON: last read: '\"a\\xff'");
  EXPECT_EQ(sink.Lines()[1].text, "fine \xE2\x98\x85");
}

}  // namespace
}  // namespace engine
