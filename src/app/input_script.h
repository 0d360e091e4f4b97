#pragma once
// The headless runner's input script: one key event a line, `TIME KEY down` or `TIME KEY up`, TIME in
// seconds from the start of the run (frame i begins at i / 60 s and takes the events due by then), KEY one
// of up down left right space enter escape tab or a letter; `#` starts a comment, blank lines are skipped.
// Times never go back: a line earlier than the one before it is an error, as a typo usually is.
#include <string>
#include <string_view>
#include <vector>

#include "app/key_event.h"

namespace app {

struct ScriptEvent {
  double time = 0;
  KeyEvent key;
  int line = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
  // "line N: message".
  std::string ToString() const;
};

struct InputScript {
  std::vector<ScriptEvent> events;
  std::vector<ScriptError> errors;
  bool ok() const { return errors.empty(); }
};

// Every bad line is reported, not only the first.
InputScript ParseInputScript(std::string_view text);

}  // namespace app
