/*
 * Pins down the JSON layer: positions in parse errors, the nesting limit, key order, number kinds
 * and UTF-8 output. Error tests pass text through ParseError and search the message, while the
 * rest compare Dump output or the kind of the parsed value.
 */
#include "engine/serial/json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/clr/exceptions.h"

namespace engine::json {
namespace {

std::string ParseError(const std::string& text) {
  try {
    Parse(text);
  } catch (const FormatException& e) {
    return e.what();
  }
  // Takes the message's place when nothing was thrown, so the position searches below fail and
  // print it.
  return "<parsed>";
}

struct PositionCase {
  const char* name;
  std::string text;
  const char* where;
};

TEST(JsonParse, ErrorNamesLineAndColumnOfTheFault) {
  // Columns start at 1, and an error at the end of input lies one past the last character: "[1, 2"
  // has 5, so column 6. In the character case the two non-ASCII characters take 2 and 3 bytes but
  // one column each, which puts x at column 8 and not 11.
  const PositionCase cases[] = {
      {"missing value", R"({"a": })", "line 1, column 7"},
      {"third line", "{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
      {"end of input", "[1, 2", "line 1, column 6"},
      {"empty text", "", "line 1, column 1"},
      {"trailing value", "[1] 2", "line 1, column 5"},
      {"newline inside a string", "\"abc\ndef\"", "line 1, column 5"},
      {"CRLF lines", "{\r\n\"a\" 1}", "line 2, column 5"},
      {"columns count characters, not bytes", "{\"\xC3\xA9\xE2\x82\xAC\": x}", "line 1, column 8"},
      {"byte-order mark takes no column", "\xEF\xBB\xBF{x", "line 1, column 2"},
  };
  for (const auto& c : cases) {
    std::string message = ParseError(c.text);
    EXPECT_NE(message.find(c.where), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << c.name << ": " << message;
  }
}

TEST(JsonParse, NumberOverflowIsAFormatErrorWithPosition) {
  std::string message = ParseError("[1,\n 1e999]");
  EXPECT_NE(message.find("line 2"), std::string::npos) << message;
  EXPECT_NE(message.find("overflow"), std::string::npos) << message;
}

TEST(JsonParse, NestingIsBoundedAndTheDeepBracketIsNamed) {
  std::string ok = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  EXPECT_NO_THROW(Parse(ok));

  // Brackets inside a string do not count toward the depth.
  std::string prefix = "[\"[[{{\",";
  // The prefix opens one real bracket, so the last opening bracket of the run is level kMaxDepth +
  // 1, the first one over the limit. It stands at column prefix.size() + kMaxDepth.
  std::string deep = prefix + std::string(kMaxDepth, '[') + std::string(kMaxDepth + 1, ']');
  std::string message = ParseError(deep);
  EXPECT_NE(message.find("nesting"), std::string::npos) << message;
  EXPECT_NE(message.find("line 1, column " + std::to_string(prefix.size() + kMaxDepth)), std::string::npos)
      << message;
}

TEST(JsonParse, KeepsKeyOrderAndTakesTheLastOfARepeatedKey) {
  EXPECT_EQ(Dump(Parse(R"({"b":1,"a":{"z":true,"y":null}})")), R"({"b":1,"a":{"z":true,"y":null}})");
  // The repeated key keeps its first place and takes its last value.
  EXPECT_EQ(Dump(Parse(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
}

TEST(JsonParse, NumbersKeepTheirKind) {
  Value v = Parse(R"([1, -2, 18446744073709551615, 1.0, -0.0, 0.1])");
  EXPECT_TRUE(v.at(0).is_number_integer());
  EXPECT_EQ(v.at(1).get<int>(), -2);
  // 2^64 - 1 does not fit a signed 64-bit integer, so it must be held as unsigned.
  EXPECT_TRUE(v.at(2).is_number_unsigned());
  EXPECT_TRUE(v.at(3).is_number_float());
  // -0.0 == 0.0 is true, so the sign is checked by its bit.
  EXPECT_TRUE(std::signbit(v.at(4).get<double>()));
  EXPECT_EQ(v.at(5).get<double>(), 0.1);
  EXPECT_EQ(Dump(v), "[1,-2,18446744073709551615,1.0,-0.0,0.1]");
}

TEST(JsonDump, CompactByDefaultPrettyOnRequestUtf8AsIs) {
  Value v = Value::object();
  v["name"] = "caf\xC3\xA9 \xF0\x9F\xA6\x8A";
  v["list"] = Value::array({1, 2});
  EXPECT_EQ(Dump(v), "{\"name\":\"caf\xC3\xA9 \xF0\x9F\xA6\x8A\",\"list\":[1,2]}");
  EXPECT_EQ(Dump(v, true), "{\n  \"name\": \"caf\xC3\xA9 \xF0\x9F\xA6\x8A\",\n  \"list\": [\n    1,\n    2\n  ]\n}");
  EXPECT_EQ(Parse(Dump(v)), v);
}

TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
  // The literal is split because the hex escape would otherwise take in the b. The bad byte comes
  // out as U+FFFD, which is EF BF BD in UTF-8.
  Value v = std::string("a\xFF" "b");
  EXPECT_EQ(Dump(v), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(JsonTypeName, NamesEveryKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"null", "null"},     {"true", "boolean"}, {"3", "number"},  {"-3", "number"},
      {"3.5", "number"},    {"\"x\"", "string"}, {"[]", "array"},  {"{}", "object"},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(TypeName(Parse(text)), name) << text;
}

}  // namespace
}  // namespace engine::json
