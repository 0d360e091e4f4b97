#pragma once
// `brindlefox --check-content [DIR]`: validates every content file and prints one line per error as
// "FILE: OBJECT-PATH: FIELD: message" (FILE relative to DIR), or "content OK (N files)".
#include <ostream>
#include <string>

namespace app {

// Returns the exit code: 0 when clean, 1 when any file is bad.
int CheckContent(const std::string& dir, std::ostream& out);

}  // namespace app
