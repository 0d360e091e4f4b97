#pragma once
// The props' own draws. Decor may or may not be placed, and restarts whenever its chunk shows again, so
// its draws come from a stream apart from the shared generator: the guards', pickups' and track's draws
// are the same with or without props.
#include "engine/math/random.h"

class PropRandom {
 public:
  static constexpr int Seed = 4099;

  static engine::RandomStream& Stream() {
    static engine::RandomStream stream(Seed);
    return stream;
  }
  // The seed's state and no script (a reset hook between tests).
  static void Reset() { Stream().Reset(Seed); }
};
