/*
 * Checks the text form of a graph: how floats, quoted strings and whole object listings are
 * printed. Fixed cases pin the float layout, and a long pseudo-random run checks that the text
 * loses no bits.
 */
#include "engine/serial/nrbf/dump.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace engine::nrbf;

TEST(NrbfDump, SinglesTakeTheShortestFormInTheClassLibrarysLayout) {
  // The exponent form starts at 1E+07 and at 1E-05, but 12345678 stays plain: its shortest form
  // needs all eight digits anyway.
  const std::vector<std::pair<float, std::string>> cases = {
      {35.25f, "35.25"},       {-1.0f, "-1"},           {0.1f, "0.1"},           {0.0f, "0"},
      {-0.0f, "-0"},           {100.0f, "100"},         {1e6f, "1000000"},       {9999999.0f, "9999999"},
      {1e7f, "1E+07"},         {1.5e7f, "1.5E+07"},     {12345678.0f, "12345678"}, {16777216.0f, "16777216"},
      {1e15f, "1E+15"},        {0.0001f, "0.0001"},     {1e-5f, "1E-05"},        {2.5e-5f, "2.5E-05"},
      {1.2345e-5f, "1.2345E-05"}, {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::infinity(), "Infinity"}, {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatSingle(value), text) << text;
}

TEST(NrbfDump, EverySingleReadsBackToTheSameBits) {
  // A xorshift generator with a fixed non-zero seed gives the same values in each run; from zero
  // it would never move.
  std::uint32_t bits = 0x12345678u;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    const float f = std::bit_cast<float>(bits);
    // NaN payloads do not survive as text, so infinities and NaN are left to the cases above.
    if (!std::isfinite(f)) continue;
    const std::string text = FormatSingle(f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), bits) << text;
  }
}

TEST(NrbfDump, TextsAreQuotedWithBackslashAndQuoteEscaped) {
  EXPECT_EQ(QuoteText(""), "\"\"");
  EXPECT_EQ(QuoteText("a\"b\\c \u2605"), "\"a\\\"b\\\\c \u2605\"");
}

TEST(NrbfDump, GraphListingShowsMembersStringsAndReferences) {
  Graph g;
  const int node = g.AddClass({"Node", "Lib", {{"name", TypeRef::String()}, {"next", TypeRef::Class("Node", "Lib")}, {"at", TypeRef::Primitive(PrimitiveType::DateTime)}}});
  const Handle a = g.AddClassObject(node);
  const Handle b = g.AddClassObject(node);
  // The string is added to the graph by handle like an object, yet it is printed in place and gets
  // no line of its own.
  g.SetMember(a, 0, Value::Of(g.AddString("first")));
  g.SetMember(a, 1, Value::Of(b));
  // 5 is the tick count and 2 the kind, printed as 5/Local; the raw 0 below gives kind 0,
  // Unspecified.
  g.SetMember(a, 2, Value::DateTime(MakeDateTimeRaw(5, 2)));
  g.SetMember(b, 2, Value::DateTime(0));
  g.set_root(a);
  EXPECT_EQ(DumpGraph(g),
            "#0 (root) Node {name=\"first\" next=#1 at=5/Local}\n"
            "#1 Node {name=null next=null at=0/Unspecified}\n");
}
