#pragma once
// Runs the engine without a front end on the manual clock, 60 frames a second of game time.
#include "app/options.h"

namespace app {

// Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
