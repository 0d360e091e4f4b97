/*
 * Feeds key scripts held in string literals to ParseInputScript and checks both halves of its
 * result, the events it read and the errors it gathered. The first test compares the events of a
 * script without faults field by field, the second mixes good and bad lines and compares the error
 * texts whole, and the last covers scripts that hold no event. Line numbers count from 1 and
 * include comments and blank lines.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::ParseInputScript;
using engine::KeyCode;

namespace {

TEST(InputScript, ReadsEventsSkippingCommentsAndBlankLines) {
  const auto script = ParseInputScript(
      "# warm up\n"
      "\n"
      "0 up down\n"
      "0.25\tup up   # let go\r\n"
      "1.5 space down\n"
      "1.5 Q down\n"
      "   \n"
      "2 escape up");
  ASSERT_TRUE(script.ok()) << script.errors.front().ToString();
  // An assertion rather than an expectation, because the loop below indexes five events.
  ASSERT_EQ(script.events.size(), 5u);
  struct Want {
    double time;
    KeyCode key;
    bool down;
    int line;
  };
  const Want want[] = {{0, KeyCode::UpArrow, true, 3},
                       {0.25, KeyCode::UpArrow, false, 4},
                       {1.5, KeyCode::Space, true, 5},
                       {1.5, KeyCode::Q, true, 6},
                       {2, KeyCode::Escape, false, 8}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(script.events[i].time, want[i].time) << "event " << i;
    EXPECT_EQ(script.events[i].key.key, want[i].key) << "event " << i;
    EXPECT_EQ(script.events[i].key.down, want[i].down) << "event " << i;
    EXPECT_EQ(script.events[i].line, want[i].line) << "event " << i;
  }
}

TEST(InputScript, EveryBadLineIsReportedWithItsNumber) {
  const auto script = ParseInputScript(
      "1 up down\n"
      "2 up\n"                 // 2: too few fields
      "x up down\n"            // 3: not a time
      "-1 up down\n"           // 4: negative
      "3 jump down\n"          // 5: unknown key
      "3 ab down\n"            // 6: two letters are no key
      "3 up press\n"           // 7: bad action
      "0.5 up up\n"            // 8: earlier than line 1
      "4 up up extra\n"        // 9: too many fields
      "1e3 up down\n"          // 10: digits and a point only
      "5 enter down\n");
  std::vector<std::string> got;
  for (const auto& e : script.errors) got.push_back(e.ToString());
  const std::vector<std::string> want = {
      "line 2: expected 'TIME KEY down|up', found 2 fields",
      "line 3: 'x' is not a time in seconds (0 to 86400, digits and a point)",
      "line 4: '-1' is not a time in seconds (0 to 86400, digits and a point)",
      "line 5: unknown key 'jump' (up down left right space enter escape tab or a letter)",
      "line 6: unknown key 'ab' (up down left right space enter escape tab or a letter)",
      "line 7: the action must be down or up, not 'press'",
      "line 8: time 0.5 is before the time 1 of line 1",
      "line 9: expected 'TIME KEY down|up', found 4 fields",
      "line 10: '1e3' is not a time in seconds (0 to 86400, digits and a point)",
  };
  EXPECT_EQ(got, want);
  ASSERT_EQ(script.events.size(), 2u) << "the good lines are still read";
  // The two good lines are 1 and 11, so reading went on past every error.
  EXPECT_EQ(script.events.back().line, 11);
}

TEST(InputScript, AnEmptyScriptIsValid) {
  EXPECT_TRUE(ParseInputScript("").ok());
  EXPECT_TRUE(ParseInputScript("# nothing\n\n").events.empty());
}

}  // namespace
