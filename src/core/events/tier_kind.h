#pragma once
// The difficulty tiers of the track; also the kind of a checkpoint jump and of a run-start event.
#include <string>

#include "engine/clr/boxed.h"

enum class TierKind : int { Tier0 = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

const char* TierKindName(TierKind kind);

template <>
struct engine::BoxName<TierKind> {
  static std::string Get() { return "TierKind"; }
};
