#pragma once
// The ncurses front end: the score and the screen's texts, a notice line, the map beside the menu, a legend
// and the keys, redrawn each frame (so a resize redraws at once);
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
  // The smallest terminal the layout fits: the map's nine track columns beside the menu column, and the
  // map's rows between the two top lines and the legend. Below it the screen says what size is needed.
  static constexpr int kMinWidth = 60;
  static constexpr int kMinHeight = 18;
  static constexpr int kMenuWidth = 28;

  // `developer` adds the scene, the screen number and the held keys to the notice line.
  explicit TerminalFrontEnd(bool developer = false) : developer_(developer) {}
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

  // The legend's entries flowed into lines of at most `width` characters.
  static std::vector<std::string> LegendLines(int width);
  // A menu item's label broken at spaces into lines of at most `width` characters (a longer word is cut).
  static std::vector<std::string> WrapLabel(const std::string& label, int width);
  // The first menu item to draw in `room` lines, given each item's line count: the top while the selected
  // item fits, else the item that lets the selected one end on the last line.
  static std::size_t FirstShownItem(const std::vector<int>& itemLines, int selected, int room);
  // What the full-screen video panel says, top to bottom.
  static std::vector<std::string> VideoLines(const VideoView& video);
  // What the full-screen leaderboard says, top to bottom: the best ten with the player's own best marked.
  static std::vector<std::string> LeaderboardLines(const LeaderboardPanel& board);

 private:
  bool TooSmall() const { return width_ < kMinWidth || height_ < kMinHeight; }
  void DrawTooSmall();
  // A full-screen frame with the lines centred inside, the first one bold.
  void DrawFramed(const std::vector<std::string>& lines);
  void DrawMap(const ViewModel& view, int firstLine, int lastLine);
  void DrawMenu(const ViewModel& view, int firstLine, int lastLine);
  std::string DeveloperLine(const ViewModel& view) const;

  bool developer_ = false;
  int width_ = 80;
  int height_ = 24;
  bool active_ = false;
  KeyRepeatTracker keys_;
};

}  // namespace app
