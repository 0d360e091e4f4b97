#pragma once
// Terminals report key presses and their auto-repeats, never releases. This turns that stream into
// downs and ups: a gesture key (an arrow or space) counts as held while its repeats keep coming and as
// released once none has come for `releaseGap` seconds (about 150 ms; repeats arrive every 30-50 ms).
// Before the first repeat the keyboard waits its repeat delay (typically 250-660 ms), so a first press of
// space is held for `firstSpaceGap` before it counts as released: a held space then stays one press, and
// can charge, at the price of a tap stepping that much later. An arrow keeps the short gap: it steps at
// once and a held arrow simply presses again when its repeats begin. Only the last key pressed repeats,
// so a new arrow releases the arrow before it, and an arrow pressed while space is held keeps space held
// (its repeats stand in for space's) and releases with it. Other keys, and shifted arrows, go down and come
// up a frame later.
#include <vector>

#include "app/key_event.h"

namespace app {

class KeyRepeatTracker {
 public:
  struct Timing {
    double releaseGap = 0.15;
    double firstSpaceGap = 0.7;
  };

  KeyRepeatTracker() = default;
  explicit KeyRepeatTracker(Timing timing) : timing_(timing) {}

  // The terminal reported `key` (a press or a repeat) at `now` seconds.
  void Press(engine::KeyCode key, bool shift, double now, std::vector<KeyEvent>& out);
  // A poll of the terminal: FlushTaps (the ups of the other keys pressed at the last poll), then Press for
  // each key read, then ReleaseDue, so a repeat read in this poll keeps its key held.
  void FlushTaps(std::vector<KeyEvent>& out);
  void ReleaseDue(double now, std::vector<KeyEvent>& out);

  bool IsHeld(engine::KeyCode key) const;

 private:
  struct Held {
    engine::KeyCode key;
    double lastSeen;
    bool repeated;
  };
  void Release(engine::KeyCode key, std::vector<KeyEvent>& out);
  Held* Find(engine::KeyCode key);

  Timing timing_;
  std::vector<Held> held_;
  std::vector<engine::KeyCode> tapped_;
};

}  // namespace app
