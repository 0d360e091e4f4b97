#pragma once
// The badge over the player shows one timed power-up at a time: the one that claimed it last and still
// runs. Each effect writes its count only while it shows, so two effects never fight over the badge, and
// when the one showing ends the one before it shows again at its next count.
#include <algorithm>
#include <vector>

#include "entities/effects/screen_hooks.h"

class PowerUpBadge {
 public:
  // `owner` shows from now on (again at the top when it already held a claim).
  static void Claim(const void* owner) {
    Drop(owner);
    owners_.push_back(owner);
  }
  // Writes the badge when `owner` shows.
  static void Show(const void* owner, int value, bool showZero) {
    if (Shows(owner)) ScreenHooks::BadgeValue(value, showZero);
  }
  // Ends the claim; when `owner` was showing, `lastValue` is its last write (one that hides the badge).
  static void Release(const void* owner, int lastValue, bool showZero) {
    Show(owner, lastValue, showZero);
    Drop(owner);
  }
  static bool Shows(const void* owner) { return !owners_.empty() && owners_.back() == owner; }
  static void Reset() { owners_.clear(); }

 private:
  static void Drop(const void* owner) { std::erase(owners_, owner); }

  inline static std::vector<const void*> owners_;
};
