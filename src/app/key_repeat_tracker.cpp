#include "app/key_repeat_tracker.h"

#include <algorithm>

namespace app {

using engine::KeyCode;

namespace {
bool IsGesture(KeyCode key) { return IsArrow(key) || key == KeyCode::Space; }
}  // namespace

KeyRepeatTracker::Held* KeyRepeatTracker::Find(KeyCode key) {
  for (Held& h : held_)
    if (h.key == key) return &h;
  return nullptr;
}

bool KeyRepeatTracker::IsHeld(KeyCode key) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
}

void KeyRepeatTracker::Release(KeyCode key, std::vector<KeyEvent>& out) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
  if (it == held_.end()) return;
  held_.erase(it);
  out.push_back({key, false, false});
}

void KeyRepeatTracker::Press(KeyCode key, bool shift, double now, std::vector<KeyEvent>& out) {
  if (key == KeyCode::None) return;
  // A shifted arrow is the developer cursor's, not a gesture: it goes down and up like any other key.
  if (!IsGesture(key) || (shift && IsArrow(key))) {
    if (std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end()) return;
    out.push_back({key, true, shift});
    tapped_.push_back(key);
    return;
  }
  if (Held* h = Find(key)) {
    h->lastSeen = now;
    h->repeated = true;
    if (IsArrow(key))
      if (Held* space = Find(KeyCode::Space)) {
        space->lastSeen = now;
        space->repeated = true;
      }
    return;
  }
  // Only the newest key repeats: an older arrow's repeats have stopped, so it is up.
  std::vector<KeyCode> arrows;
  for (const Held& h : held_)
    if (IsArrow(h.key)) arrows.push_back(h.key);
  for (KeyCode arrow : arrows) Release(arrow, out);
  if (IsArrow(key))
    if (Held* space = Find(KeyCode::Space)) {
      space->lastSeen = now;
      space->repeated = true;
    }
  held_.push_back({key, now, false});
  out.push_back({key, true, shift});
}

void KeyRepeatTracker::FlushTaps(std::vector<KeyEvent>& out) {
  for (KeyCode key : tapped_) out.push_back({key, false, false});
  tapped_.clear();
}

void KeyRepeatTracker::ReleaseDue(double now, std::vector<KeyEvent>& out) {
  // Arrows before space, so an aimed dash ends with its arrow's direction still set.
  std::vector<KeyCode> due;
  for (const Held& h : held_) {
    const double gap = h.key == KeyCode::Space && !h.repeated ? timing_.firstSpaceGap : timing_.releaseGap;
    if (now - h.lastSeen > gap) due.push_back(h.key);
  }
  std::stable_partition(due.begin(), due.end(), [](KeyCode k) { return k != KeyCode::Space; });
  for (KeyCode key : due) Release(key, out);
}

}  // namespace app
