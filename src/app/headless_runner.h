#pragma once
// Runs the game without a front end on the manual clock, 60 frames a second, fed from an input script,
// and prints the state hash and summary line at the end. The same arguments always print the same line:
// the seed fixes the random generator and the date (a fixed date derived from the seed alone, advancing
// with the frames), and the data folder is a fresh temporary one unless --data names one.
#include <ostream>

#include "app/options.h"

namespace app {

// Returns the process exit code: 0; 1 when the content does not load; 2 for a bad script or level, a data
// folder that cannot be used, or a scene that fails to load (its faulty files and fields named on err);
// kLastSaveFailed when the run played but a file's last save failed (the summary line ends in
// "unsaved=FILE,..." and err says why for each); 128 + the signal when SIGINT or SIGTERM stopped the run (its
// temporary folder removed).
constexpr int kLastSaveFailed = 3;
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
