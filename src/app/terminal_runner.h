#pragma once
// The real run: the terminal front end over the game on the wall clock, 60 frames a second paced with
// sleep_until, each frame given its measured delta. The log goes to brindlefox.log in the data folder.
#include "app/options.h"

namespace app {

// Returns the process exit code: 0, or 1 when the terminal or the content cannot be used.
int RunTerminal(const Options& options);

}  // namespace app
