/*
 * Round-trips strings and characters through ByteWriter and ByteReader and checks how malformed
 * lengths and UTF-8 are handled. Text is repaired with U+FFFD, while a bad single character or a
 * bad length prefix throws SerializationException.
 */
#include "engine/serial/nrbf/bytes.h"

#include <gtest/gtest.h>

#include "engine/clr/exceptions.h"

using engine::SerializationException;
using namespace engine::nrbf;

TEST(NrbfBytes, LengthPrefixesRoundTripAcrossTheirByteBoundaries) {
  // A prefix byte carries 7 bits of the length, so the prefix grows at 2^7, 2^14 and 2^21; the
  // values sit on both sides of each step.
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u}) {
    const std::string text(length, 'a');
    std::string bytes;
    ByteWriter writer(bytes);
    writer.WriteString(text);
    writer.Flush();
    const std::size_t prefix = bytes.size() - length;
    EXPECT_EQ(prefix, length < 128 ? 1u : length < 16384 ? 2u : length < 2097152 ? 3u : 4u) << length;
    ByteReader in(bytes);
    EXPECT_EQ(in.ReadString("text"), text) << length;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(NrbfBytes, BadLengthPrefixesFailBeforeAllocating) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string fragment;
  };
  // In the 2^31 case the fifth byte adds 8 << 28 = 2^31, one more than the largest length. The
  // first literal is split so that the hex escape ends before abc.
  const std::vector<Case> cases = {
      {"longer than the data", std::string("\x05" "abc", 4), "length 5 of text exceeds the 3 byte(s) left at byte offset 0"},
      {"2^31", std::string("\x80\x80\x80\x80\x08", 5), "exceeds 2^31-1"},
      {"six prefix bytes", std::string("\x80\x80\x80\x80\x80\x01", 6), "longer than 5 bytes"},
      {"cut inside the prefix", std::string("\x80", 1), "unexpected end of data"},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    try {
      in.ReadString("text");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const SerializationException& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(NrbfBytes, InvalidUtf8IsReplacedAndValidTextKept) {
  // A broken sequence yields one U+FFFD for each of its bytes, so the three surrogate bytes become
  // three.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"sch\u00e4rpe \u2605 \U0001F98A", "sch\u00e4rpe \u2605 \U0001F98A"},
      {"a\xFF" "b", "a\uFFFD" "b"},
      {"\xE2\x98", "\uFFFD\uFFFD"},          // cut short
      {"\xC0\xAF", "\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& [in, out] : cases) {
    std::string sanitized;
    AppendUtf8Sanitized(sanitized, in);
    EXPECT_EQ(sanitized, out) << in;
  }
}

TEST(NrbfBytes, CharsAreOneUtf8Character) {
  // One character for each UTF-8 length from 1 to 4 bytes.
  for (char32_t c : {U'A', U'\u00e4', U'\u2605', U'\U0001F98A'}) {
    std::string bytes;
    ByteWriter writer(bytes);
    writer.WriteChar(c);
    writer.Flush();
    ByteReader in(bytes);
    EXPECT_EQ(in.ReadChar("a Char"), c);
    EXPECT_TRUE(in.AtEnd());
  }
  ByteReader bad(std::string_view("\xFF", 1));
  EXPECT_THROW(bad.ReadChar("a Char"), SerializationException);
}
