/*
 * Plays timed key presses through a KeyRepeatTracker, which has to work out the releases from
 * presses and silence alone, and compares the downs and ups that come out. Track runs each poll as
 * flush, press, release, in that order, and writes the events as text, while Quiet and Join build
 * its poll lists. The last test calls the tracker directly, since Track always passes false as the
 * second argument of Press.
 */
#include "app/key_repeat_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::KeyEvent;
using app::KeyRepeatTracker;
using engine::KeyCode;

namespace {

// A terminal's key reports: at each time, the keys read in that poll ("" for a poll that read nothing).
struct Poll {
  double time;
  std::vector<KeyCode> keys;
};

// "+up@0.00 -up@0.17": the downs and ups and the poll they came out of.
std::string Track(const std::vector<Poll>& polls) {
  KeyRepeatTracker tracker;
  std::string out;
  for (const Poll& poll : polls) {
    std::vector<KeyEvent> events;
    // Taps are flushed before the new keys are pressed, so a tap from the last poll goes up ahead
    // of this poll's downs: enter pressed at 0.00 comes up at 0.05.
    tracker.FlushTaps(events);
    for (KeyCode key : poll.keys) tracker.Press(key, false, poll.time, events);
    tracker.ReleaseDue(poll.time, events);
    for (const KeyEvent& e : events) {
      char at[16];
      // The stamp is the time of the poll, not the moment the gap ran out: a press at 0.00 is due
      // at 0.15, but the quiet polls fall at 0.05, 0.11 and 0.17, so the text says 0.17.
      std::snprintf(at, sizeof at, "@%.2f", poll.time);
      out += (out.empty() ? "" : " ") + std::string(e.down ? "+" : "-") + app::KeyName(e.key) + at;
    }
  }
  return out;
}

// Polls every 60 ms from `from` to `to` that read nothing (off the 50 ms grid of the key times, so no
// poll lands exactly on a gap's end).
std::vector<Poll> Quiet(double from, double to) {
  std::vector<Poll> polls;
  // Each time is computed from the index so that rounding does not build up, and the small
  // tolerance keeps a last poll that should land on `to`. Quiet(0.15, 0.3) gives 0.15, 0.21 and
  // 0.27.
  for (int i = 0; from + 0.06 * i <= to + 1e-9; ++i) polls.push_back({from + 0.06 * i, {}});
  return polls;
}

std::vector<Poll> Join(std::vector<std::vector<Poll>> parts) {
  std::vector<Poll> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(KeyRepeatTracker, RepeatsHoldAKeyAndAGapReleasesIt) {
  using K = KeyCode;
  struct Case {
    const char* name;
    std::vector<Poll> polls;
    std::string expected;
  };
  // In the case of the arrow over a held space, space last repeats at 0.75 and would be due at
  // 0.90; the arrow's repeat at 0.85 moves both releases to 1.00, seen by the poll at 1.02.
  const std::vector<Case> cases = {
      {"an arrow pressed once is up once 150 ms pass without a repeat",
       Join({{{0.0, {K::UpArrow}}}, Quiet(0.05, 0.4)}), "+up@0.00 -up@0.17"},
      {"repeats keep it held; the release comes 150 ms after the last",
       Join({{{0.0, {K::LeftArrow}}, {0.1, {K::LeftArrow}}, {0.2, {K::LeftArrow}}, {0.3, {K::LeftArrow}}},
             Quiet(0.35, 0.6)}),
       "+left@0.00 -left@0.47"},
      {"a first space waits out the keyboard's repeat delay, then repeats hold it",
       Join({{{0.0, {K::Space}}}, Quiet(0.05, 0.6), {{0.65, {K::Space}}, {0.7, {K::Space}}}, Quiet(0.75, 1.0)}),
       "+space@0.00 -space@0.87"},
      {"a lone space is released after the first gap",
       Join({{{0.0, {K::Space}}}, Quiet(0.05, 0.8)}), "+space@0.00 -space@0.71"},
      {"a new arrow releases the arrow before it, whose repeats have stopped",
       Join({{{0.0, {K::UpArrow}}, {0.05, {K::UpArrow}}, {0.1, {K::RightArrow}}}, Quiet(0.15, 0.3)}),
       "+up@0.00 -up@0.10 +right@0.10 -right@0.27"},
      {"an arrow pressed while space is held stands in for space's repeats, and both go up together",
       Join({{{0.0, {K::Space}}, {0.7, {K::Space}}, {0.75, {K::Space}}, {0.8, {K::DownArrow}}, {0.85, {K::DownArrow}}},
             Quiet(0.9, 1.1)}),
       "+space@0.00 +down@0.80 -down@1.02 -space@1.02"},
      {"other keys come up at the next poll, and a repeat read in the same poll counts once",
       Join({{{0.0, {K::Return, K::Return}}, {0.05, {}}, {0.1, {K::Q}}}, Quiet(0.15, 0.2)}),
       "+enter@0.00 -enter@0.05 +q@0.10 -q@0.15"},
  };
  for (const Case& c : cases) EXPECT_EQ(Track(c.polls), c.expected) << c.name;
}

TEST(KeyRepeatTracker, AShiftedArrowIsATapForTheDeveloperCursorNotAHeldGesture) {
  KeyRepeatTracker tracker;
  std::vector<KeyEvent> events;
  tracker.Press(KeyCode::UpArrow, true, 0.0, events);
  // No FlushTaps comes between the two presses, so they belong to one poll although their times
  // differ.
  tracker.Press(KeyCode::UpArrow, true, 0.03, events);
  EXPECT_EQ(events, (std::vector<KeyEvent>{{KeyCode::UpArrow, true, true}})) << "a repeat in the same poll counts once";
  EXPECT_FALSE(tracker.IsHeld(KeyCode::UpArrow));
  events.clear();
  tracker.FlushTaps(events);
  EXPECT_EQ(events, (std::vector<KeyEvent>{{KeyCode::UpArrow, false, false}})) << "up at the next poll";
}

}  // namespace
