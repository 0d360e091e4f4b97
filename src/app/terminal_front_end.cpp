/*
 * Shows the game on a curses terminal and reads its keys. Begin takes the screen and installs the
 * signal handlers, and End, which the destructor also calls, gives both back. In between, a frame
 * calls BeginFrame before Draw, because the size it measures is what the layout is computed from.
 * PollInput translates characters to key codes and lets the repeat tracker make downs and ups of
 * them. The active flag turns drawing and polling into no-ops outside Begin and End, while two
 * file-level flags carry what the signal handlers need, as they have no object to reach.
 */
#include "app/terminal_front_end.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

// The function forms only: the macro forms (clear, erase, move, ...) would rewrite member calls.
#define NCURSES_NOMACROS
#include <curses.h>

namespace app {
namespace {

// Set by the quit signals and cleared only by Begin, so interrupted() keeps answering true after
// End.
volatile std::sig_atomic_t interruptedFlag = 0;
// Tells the crash handler whether there is a curses screen to close.
volatile std::sig_atomic_t screenTaken = 0;

// Only leaves a mark for interrupted() to report, so the shutdown runs as ordinary code and not
// inside the handler.
void OnInterrupt(int) { interruptedFlag = 1; }

// Not async-signal-safe in general, but the process is going down either way and a terminal left in raw
// mode is worse than the small risk of endwin running over a half-updated screen.
void OnCrash(int sig) {
  if (screenTaken) endwin();
  // With the default action back, raising the signal again ends the process by that same signal,
  // so its parent still sees the real cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The quit handler has no flags, so it stays installed however often a signal comes.
void InstallHandlers() {
  struct sigaction quit {};
  quit.sa_handler = OnInterrupt;
  sigemptyset(&quit.sa_mask);
  for (int sig : kQuitSignals) sigaction(sig, &quit, nullptr);
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  // Each crash handler runs once: if endwin itself faults with the same signal, the default action
  // ends the process instead of entering the handler again. SA_NODEFER leaves the signal unblocked
  // meanwhile, so the second one is delivered at once.
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : kCrashSignals) sigaction(sig, &crash, nullptr);
}

// Sets the default actions, not the handlers that may have been there before Begin.
void RestoreHandlers() {
  for (int sig : kQuitSignals) std::signal(sig, SIG_DFL);
  for (int sig : kCrashSignals) std::signal(sig, SIG_DFL);
}

// Numbers for init_pair. They start at 1 because pair 0 is the terminal's default pair.
enum Pair : short {
  kFloor = 1, kWall, kWater, kCover, kPlayer, kGuard, kSeen, kGate, kGoal, kDim, kFloorDusk, kFloorNight,
  kRoaming, kBlinker, kLookout, kCoverGuard
};

// Each guard kind in its own colour; the plain and the simple guard share red.
void InitGuardColours() {
  // The background -1 means the terminal's own, which curses accepts only after
  // use_default_colors, so InitColours calls this last.
  init_pair(kRoaming, COLOR_MAGENTA, -1);
  init_pair(kBlinker, COLOR_BLUE, -1);
  init_pair(kLookout, COLOR_YELLOW, -1);
  init_pair(kCoverGuard, COLOR_GREEN, -1);
}

// The pair names do not follow the kinds: PathFollower is drawn with kBlinker and Restricted with
// kCoverGuard.
attr_t GuardAttribute(GuardKind kind) {
  switch (kind) {
    case GuardKind::Roaming: return COLOR_PAIR(kRoaming) | A_BOLD;
    case GuardKind::PathFollower: return COLOR_PAIR(kBlinker) | A_BOLD;
    case GuardKind::Lookout: return COLOR_PAIR(kLookout) | A_BOLD;
    case GuardKind::Restricted: return COLOR_PAIR(kCoverGuard) | A_BOLD;
    default: return COLOR_PAIR(kGuard) | A_BOLD;
  }
}

void InitColours() {
  // Without colours no pair is set up, which is why Attribute must return before it reaches any
  // COLOR_PAIR.
  if (!has_colors()) return;
  start_color();
  use_default_colors();
  init_pair(kFloor, COLOR_WHITE, -1);
  init_pair(kWall, COLOR_YELLOW, -1);
  init_pair(kWater, COLOR_BLUE, -1);
  init_pair(kCover, COLOR_GREEN, -1);
  // Only a starting value: Draw sets this pair again for the costume worn.
  init_pair(kPlayer, COLOR_CYAN, -1);
  init_pair(kGuard, COLOR_RED, -1);
  init_pair(kSeen, COLOR_RED, -1);
  init_pair(kGate, COLOR_MAGENTA, -1);
  init_pair(kGoal, COLOR_YELLOW, -1);
  init_pair(kDim, COLOR_WHITE, -1);
  init_pair(kFloorDusk, COLOR_YELLOW, -1);
  init_pair(kFloorNight, COLOR_BLUE, -1);
  InitGuardColours();
}

// The floor's colour under each light preset: day, dusk, night.
attr_t FloorAttribute(int palette) {
  switch (palette) {
    case 1: return COLOR_PAIR(kFloorDusk);
    case 2: return COLOR_PAIR(kFloorNight) | A_BOLD;
    default: return COLOR_PAIR(kFloor);
  }
}

// A marker wins over the ground below it, so a guard standing in water has the guard's colour.
// Only a cell with Marker::None falls through to the terrain, and plain floor then depends on the
// light preset.
attr_t Attribute(const ViewCell& cell) {
  if (!has_colors()) return cell.marker == Marker::Player ? A_BOLD : A_NORMAL;
  switch (cell.marker) {
    case Marker::Player: return COLOR_PAIR(kPlayer) | A_BOLD;
    case Marker::GuardForward:
    case Marker::GuardRight:
    case Marker::GuardBack:
    case Marker::GuardLeft: return GuardAttribute(cell.guard);
    case Marker::Detection: return COLOR_PAIR(kSeen);
    case Marker::Gate: return COLOR_PAIR(kGate) | A_BOLD;
    case Marker::Goal:
    case Marker::Coin:
    case Marker::PowerUp:
    case Marker::Chest:
    case Marker::OpenChest: return COLOR_PAIR(kGoal) | A_BOLD;
    case Marker::Other: return COLOR_PAIR(kFloor) | A_BOLD;
    case Marker::AlarmTile:
    case Marker::HeavyTile:
    case Marker::SwapTile:
    case Marker::ThirdTile: return COLOR_PAIR(kSeen) | A_BOLD;
    case Marker::Boost: return COLOR_PAIR(kPlayer);
    case Marker::PickerCell: return COLOR_PAIR(kPlayer);
    case Marker::PickerChoice: return COLOR_PAIR(kPlayer) | A_BOLD | A_REVERSE;
    case Marker::None: break;
  }
  switch (cell.terrain) {
    case Terrain::Blocked: return COLOR_PAIR(kWall);
    case Terrain::Water: return COLOR_PAIR(kWater);
    case Terrain::Cover: return COLOR_PAIR(kCover);
    case Terrain::GateCell: return COLOR_PAIR(kGate);
    case Terrain::Special: return COLOR_PAIR(kGoal);
    default: return FloorAttribute(cell.palette);
  }
}

// Writes at most width bytes, so callers pass the room left and need not cut the text themselves.
// A position above or left of the screen, or no room, writes nothing.
void Put(int y, int x, const std::string& text, int width, attr_t attr = A_NORMAL) {
  if (y < 0 || x < 0 || width <= 0) return;
  attron(attr);
  mvaddnstr(y, x, text.c_str(), width);
  attroff(attr);
}

// The shift flag is reset on every call, so the caller never sees the last key's. A character with
// no meaning here gives None, which the repeat tracker drops.
engine::KeyCode KeyOf(int ch, bool& shift) {
  using engine::KeyCode;
  shift = false;
  switch (ch) {
    case KEY_UP: return KeyCode::UpArrow;
    case KEY_DOWN: return KeyCode::DownArrow;
    case KEY_LEFT: return KeyCode::LeftArrow;
    case KEY_RIGHT: return KeyCode::RightArrow;
    case ' ': return KeyCode::Space;
    case '\n':
    case '\r':
    case KEY_ENTER: return KeyCode::Return;
    // With the keypad mode on, curses turns a known escape sequence into one KEY_ code, so a bare
    // 27 is the key itself.
    case 27: return KeyCode::Escape;
    case '\t': return KeyCode::Tab;
    case KEY_BTAB: shift = true; return KeyCode::Tab;
    // Shifted arrows move the developer cell cursor.
    case KEY_SR: shift = true; return KeyCode::UpArrow;
    case KEY_SF: shift = true; return KeyCode::DownArrow;
    case KEY_SLEFT: shift = true; return KeyCode::LeftArrow;
    case KEY_SRIGHT: shift = true; return KeyCode::RightArrow;
    default: break;
  }
  // A terminal cannot tell the keypad's digits from the others; the developer keys are the keypad's.
  if (ch >= '0' && ch <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (ch - '0'));
  // Letters rely on the key codes from A on being consecutive: 'c' is A + 2. A capital gives the
  // same code with shift set.
  if (ch >= 'a' && ch <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (ch - 'a'));
  if (ch >= 'A' && ch <= 'Z') {
    shift = true;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (ch - 'A'));
  }
  return KeyCode::None;
}

}  // namespace

TerminalFrontEnd::~TerminalFrontEnd() { End(); }

bool TerminalFrontEnd::interrupted() { return interruptedFlag != 0; }

// On failure it fills error and returns false before the front end becomes active, so later calls
// to Draw, PollInput and End do nothing.
bool TerminalFrontEnd::Begin(std::string& error) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error = "the terminal front end needs a terminal (or run with --headless)";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::string(term) == "dumb") {
    error = "TERM names no usable terminal (or run with --headless)";
    return false;
  }
  // Escape is a key here, not the start of a sequence worth waiting a second for.
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  // newterm reports a failure by returning null, where initscr would end the process and leave no
  // chance to explain.
  if (!newterm(nullptr, stdout, stdin)) {
    error = std::string("cannot use the terminal '") + term + "' (or run with --headless)";
    return false;
  }
  // The flags are set before the handlers go in: clearing the mark later could lose a quit signal
  // that had just arrived, and a crash handler must already find the screen marked as taken.
  interruptedFlag = 0;
  screenTaken = 1;
  active_ = true;
  InstallHandlers();
  // Keys arrive without waiting for enter, yet Ctrl-C still raises SIGINT and so reaches
  // OnInterrupt; raw mode would deliver it as a character.
  cbreak();
  noecho();
  // Enter now arrives as '\r', not '\n'; KeyOf takes both.
  nonl();
  keypad(stdscr, TRUE);
  // Makes wgetch return ERR when no key waits, which ends the loop in PollInput; otherwise a frame
  // would block there.
  nodelay(stdscr, TRUE);
  curs_set(0);
  InitColours();
  return true;
}

// Fills each line with whole items, two spaces apart. At width 20 a line of 10 still takes an item
// of 8 (10 + 2 + 8) but not one of 9.
std::vector<std::string> TerminalFrontEnd::LegendLines(int width) {
  std::vector<std::string> lines(1);
  for (const std::string& item : LegendItems()) {
    std::string& line = lines.back();
    if (!line.empty() && static_cast<int>(line.size() + 2 + item.size()) > width) lines.emplace_back();
    // Asks for the last line again, because emplace_back may have moved the strings and left the
    // reference above dangling.
    lines.back() += (lines.back().empty() ? "" : "  ") + item;
  }
  return lines;
}

// Measures again every frame, so a resized terminal is followed at once.
ViewSize TerminalFrontEnd::BeginFrame() {
  if (active_) getmaxyx(stdscr, height_, width_);
  if (TooSmall()) return {0, 0};
  ViewSize size;
  // Two characters a cell, so the cells look square.
  size.columns = std::clamp((width_ - kMenuWidth - 1) / 2, 1, 21);
  size.rows = std::max(1, height_ - 3 - static_cast<int>(LegendLines(width_).size()));
  return size;
}

void TerminalFrontEnd::DrawTooSmall() {
  Put(0, 0, "The terminal is " + std::to_string(width_) + "x" + std::to_string(height_) + ";", width_, A_BOLD);
  Put(1, 0, "the game needs at least " + std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + ".", width_,
      A_BOLD);
  Put(2, 0, "Enlarge it to play (q quits).", width_);
}

// The held keys are the repeat tracker's view, so a released key stays listed until its gap has
// run out.
std::string TerminalFrontEnd::DeveloperLine(const ViewModel& view) const {
  std::string held;
  for (engine::KeyCode key : {engine::KeyCode::UpArrow, engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow,
                              engine::KeyCode::RightArrow, engine::KeyCode::Space})
    if (keys_.IsHeld(key)) held += std::string(held.empty() ? "" : " ") + KeyName(key);
  std::string line = "scene " + view.scene + "   screen " + std::to_string(view.screen) + "   held " + (held.empty() ? "none" : held);
  for (const std::string& reading : view.developer) line += "   " + reading;
  return line;
}

// Breaks at spaces: "Reach the far gate" at width 9 gives "Reach the" and "far gate". A word
// longer than the width is cut and its rest dropped. An empty label still gives one empty line, so
// its item keeps a row.
std::vector<std::string> TerminalFrontEnd::WrapLabel(const std::string& label, int width) {
  std::vector<std::string> lines(1);
  const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
  std::size_t start = 0;
  while (start < label.size()) {
    std::size_t end = label.find(' ', start);
    if (end == std::string::npos) end = label.size();
    const std::string word = label.substr(start, std::min(end - start, limit));
    start = end + 1;
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > limit) lines.push_back(word);
    else line += (line.empty() ? "" : " ") + word;
  }
  return lines;
}

// Walks back from the selected item while the heights still fit, so the selection ends up last in
// view. With heights 1, 3, 1, 2, item 3 selected and room for 4, items 3 and 2 use 3 lines, item 1
// would make 6, and the result is 2. No valid selection starts at the top.
std::size_t TerminalFrontEnd::FirstShownItem(const std::vector<int>& itemLines, int selected, int room) {
  if (selected < 0 || static_cast<std::size_t>(selected) >= itemLines.size()) return 0;
  std::size_t first = static_cast<std::size_t>(selected) + 1;
  for (int used = 0; first > 0 && used + itemLines[first - 1] <= room; --first) used += itemLines[first - 1];
  // An item taller than the room is drawn from its first line and cut.
  return std::min(first, static_cast<std::size_t>(selected));
}

std::vector<std::string> TerminalFrontEnd::VideoLines(const VideoView& video) {
  return {"REWARDED VIDEO", "", "watch it to the end for your reward",
          "ends in " + std::to_string(video.secondsLeft) + " s", "", "s or esc skips it (no reward)   q quits"};
}

std::vector<std::string> TerminalFrontEnd::LeaderboardLines(const LeaderboardPanel& board) {
  std::vector<std::string> lines{"LEADERBOARD", ""};
  auto row = [](const LeaderboardPanel::Row& r) {
    // The name is padded or cut to 16 characters and the markers of both kinds of row are equally
    // wide. Rows are thus normally the same length, which keeps the columns aligned although
    // DrawFramed centres each line by itself.
    char text[64];
    std::snprintf(text, sizeof text, "%s%3d. %-16.16s %10lld%s", r.mine ? "> " : "  ", r.rank, r.player.c_str(), r.score,
                  r.mine ? " <" : "  ");
    return std::string(text);
  };
  for (const LeaderboardPanel::Row& r : board.best) lines.push_back(row(r));
  if (board.best.empty()) lines.push_back("no scores yet");
  if (board.own) {
    lines.push_back("   ...");
    lines.push_back(row(board.own.value()));
  }
  lines.push_back("");
  lines.push_back("esc or enter closes it   q quits");
  return lines;
}

void TerminalFrontEnd::DrawFramed(const std::vector<std::string>& lines) {
  // A platform screen takes the whole screen, as a real one would.
  std::string edge(static_cast<std::size_t>(std::max(width_, 2)), '-');
  edge.front() = '+';
  edge.back() = '+';
  Put(0, 0, edge, width_, A_DIM);
  Put(height_ - 1, 0, edge, width_, A_DIM);
  const int top = std::max(1, (height_ - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int x = std::max(1, (width_ - static_cast<int>(lines[i].size())) / 2);
    Put(top + static_cast<int>(i), x, lines[i], width_ - x - 1, i == 0 ? A_BOLD : A_NORMAL);
  }
}

// A cell fills column 2 * c and leaves the next one blank. The bounds are checked here as well, so
// a view larger than the room is cut before the menu and the legend.
void TerminalFrontEnd::DrawMap(const ViewModel& view, int firstLine, int lastLine) {
  for (int r = 0; r < view.rows && firstLine + r <= lastLine; ++r)
    for (int c = 0; c < view.columns && 2 * c + 1 < width_ - kMenuWidth; ++c) {
      const ViewCell& cell = view.At(c, r);
      attr_t attr = Attribute(cell);
      // The neighbours a step cannot climb to stand out, so the height rule reads off the screen.
      if (cell.reach == Reach::TooHigh) attr |= A_REVERSE;
      attron(attr);
      // The cast through unsigned char stops a negative char from being sign-extended into the
      // attribute bits of chtype.
      mvaddch(firstLine + r, 2 * c, static_cast<chtype>(static_cast<unsigned char>(Glyph(cell))));
      attroff(attr);
    }
  if (!view.hasTrack) Put(firstLine, 0, "(no track in this scene)", width_ - kMenuWidth, A_DIM);
}

// Works in two passes, since the first item to draw depends on the heights of all those before the
// selection.
void TerminalFrontEnd::DrawMenu(const ViewModel& view, int firstLine, int lastLine) {
  if (view.menu.empty()) return;
  const int x = width_ - kMenuWidth;
  int y = firstLine;
  Put(y++, x, "menu (tab, enter)", kMenuWidth, A_DIM);
  // A long item (a mission card) goes on over indented lines rather than being cut off.
  std::vector<std::vector<std::string>> labels;
  std::vector<int> lineCounts;
  int selected = -1;
  for (const MenuItem& item : view.menu) {
    if (item.selected) selected = static_cast<int>(labels.size());
    // Two characters go to the selection mark. A label that needs wrapping gets four less than the
    // column, because its further lines are indented by four.
    const bool fits = static_cast<int>(item.label.size()) <= kMenuWidth - 2;
    labels.push_back(fits ? std::vector<std::string>{item.label} : WrapLabel(item.label, kMenuWidth - 4));
    lineCounts.push_back(static_cast<int>(labels.back().size()));
  }
  // A short terminal scrolls the column so that tab never moves the selection out of sight.
  for (std::size_t k = FirstShownItem(lineCounts, selected, lastLine - y + 1); k < labels.size(); ++k) {
    // labels has one entry for each menu item, in the same order, so k serves both.
    const MenuItem& item = view.menu[k];
    attr_t attr = item.selected ? A_REVERSE : A_NORMAL;
    if (!item.interactable) attr |= A_DIM;
    const std::vector<std::string>& lines = labels[k];
    for (std::size_t i = 0; i < lines.size() && y <= lastLine; ++i)
      Put(y++, x, (i > 0 ? "    " : item.selected ? "> " : "  ") + lines[i], kMenuWidth, attr);
    if (y > lastLine) break;
  }
}

// One of four pictures is drawn: the size warning comes first, then a video, then the leaderboard,
// and the game itself only when none of these applies.
void TerminalFrontEnd::Draw(const ViewModel& view) {
  if (!active_) return;
  // Each frame is built from an empty window; curses compares it with the screen and sends only
  // what changed.
  werase(stdscr);
  if (TooSmall()) {
    DrawTooSmall();
  } else if (view.video) {
    DrawFramed(VideoLines(view.video.value()));
  } else if (view.leaderboard) {
    DrawFramed(LeaderboardLines(view.leaderboard.value()));
  } else {
    // The player takes its worn costume's colour.
    if (has_colors()) init_pair(kPlayer, static_cast<short>(PlayerColour(view.wornColour)), -1);
    Put(0, 0, TopLine(view), width_, A_BOLD);
    std::string notice = view.notice;
    if (developer_) notice += (notice.empty() ? "" : "   ") + DeveloperLine(view);
    // The developer line shares this row, so it is bold only when there is a real notice.
    Put(1, 0, notice.empty() ? " " : notice, width_, view.notice.empty() ? A_DIM : A_BOLD);
    const std::vector<std::string> legend = LegendLines(width_);
    const int legendLine = height_ - 1 - static_cast<int>(legend.size());
    DrawMap(view, 2, legendLine - 1);
    DrawMenu(view, 2, legendLine - 1);
    for (std::size_t i = 0; i < legend.size(); ++i) Put(legendLine + static_cast<int>(i), 0, legend[i], width_, A_DIM);
    Put(height_ - 1, 0, view.help, width_);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

std::vector<KeyEvent> TerminalFrontEnd::PollInput(double now) {
  std::vector<KeyEvent> out;
  if (!active_) return out;
  keys_.FlushTaps(out);
  // Reads until the queue is empty, so repeats cannot pile up over slow frames. Codes that are not
  // keys, such as curses' resize notice, become None and are ignored.
  for (int ch = wgetch(stdscr); ch != ERR; ch = wgetch(stdscr)) {
    bool shift = false;
    const engine::KeyCode key = KeyOf(ch, shift);
    keys_.Press(key, shift, now, out);
  }
  keys_.ReleaseDue(now, out);
  return out;
}

// screenTaken stays set until endwin has returned, and the handlers go last, so a crash on the way
// still gives the terminal back.
void TerminalFrontEnd::End() {
  if (!active_) return;
  active_ = false;
  curs_set(1);
  endwin();
  screenTaken = 0;
  RestoreHandlers();
}

}  // namespace app
