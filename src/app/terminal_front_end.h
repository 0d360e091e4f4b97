#pragma once
// The ncurses front end: the map, the screen's texts, the menu, a legend and the keys, redrawn each frame;
// keys read without blocking and turned into downs and ups by KeyRepeatTracker. The terminal is given
// back on End, on Ctrl-C (reported through interrupted(), which the runner turns into a quit), on
// SIGTERM and SIGHUP likewise, and on a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL: the handler
// restores the terminal, then re-raises the signal with its default action).
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/key_repeat_tracker.h"

namespace app {

class TerminalFrontEnd final : public FrontEnd {
 public:
  TerminalFrontEnd() = default;
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // Takes the terminal; false with `error` set when standard input and output are not a usable terminal.
  bool Begin(std::string& error);

  ViewSize BeginFrame() override;
  void Draw(const ViewModel& view) override;
  std::vector<KeyEvent> PollInput(double now) override;
  void End() override;

  // Ctrl-C, SIGTERM or SIGHUP arrived since Begin.
  static bool interrupted();

 private:
  int width_ = 80;
  int height_ = 24;
  int menuWidth_ = 0;
  bool active_ = false;
  KeyRepeatTracker keys_;
};

}  // namespace app
