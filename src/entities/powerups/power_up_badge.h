#pragma once
// The badge over the player shows one timed power-up at a time: the one that claimed it last and still
// runs. Each effect writes its count only while it shows, so two effects never fight over the badge, and
// when the one showing ends the one before it shows again at its next count. The kind of the one showing
// tells a reader whether the count is moves or seconds.
#include <algorithm>
#include <vector>

#include "entities/effects/screen_hooks.h"

class PowerUpBadge {
 public:
  // `owner`, a power-up of `kind`, shows from now on (again at the top when it already held a claim).
  static void Claim(const void* owner, int kind) {
    Drop(owner);
    owners_.push_back({owner, kind});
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
  static bool Shows(const void* owner) { return !owners_.empty() && owners_.back().owner == owner; }
  // The kind of the power-up showing, or -1.
  static int ShownKind() { return owners_.empty() ? -1 : owners_.back().kind; }
  static void Reset() { owners_.clear(); }

 private:
  struct Claimant {
    const void* owner;
    int kind;
  };
  static void Drop(const void* owner) {
    std::erase_if(owners_, [owner](const Claimant& c) { return c.owner == owner; });
  }

  inline static std::vector<Claimant> owners_;
};
