/*
 * Turns a filled view model into the characters and lines a text front end prints. A map row is
 * read cell by cell through the bounds-checked accessor, and each cell becomes one glyph, with
 * what stands on it winning over its ground. The status line, legend, colour and name helpers work
 * from their arguments and fixed tables alone, so they can be called in any order.
 */
#include "app/view_model.h"

#include <iterator>

#include "engine/clr/exceptions.h"

namespace app {

// Cells are stored row after row, so with 13 columns cell (2, 1) is index 1 * 13 + 2 = 15. The
// vector's own at() still throws if `cells` holds fewer entries than the map size says.
const ViewCell& ViewModel::At(int column, int row) const {
  if (column < 0 || column >= columns || row < 0 || row >= rows)
    throw engine::ArgumentOutOfRangeException("ViewModel::At: cell " + std::to_string(column) + "," +
                                              std::to_string(row) + " is outside the map");
  return cells.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column));
}

// A bad row throws from At, except on a map with no columns, where the loop never runs and the
// result is empty.
std::string ViewModel::MapRow(int row) const {
  std::string out;
  for (int c = 0; c < columns; ++c) out += Glyph(At(c, row));
  return out;
}

bool IsGuardMarker(Marker marker) {
  return marker == Marker::GuardForward || marker == Marker::GuardRight || marker == Marker::GuardBack ||
         marker == Marker::GuardLeft;
}

char Glyph(const ViewCell& cell) {
  // Tested before the switch, so an unwatching guard loses its facing arrow.
  if (IsGuardMarker(cell.marker) && !cell.watching) return 'w';
  switch (cell.marker) {
    case Marker::Player: return '@';
    case Marker::GuardForward: return '^';
    case Marker::GuardRight: return '>';
    case Marker::GuardBack: return 'v';
    case Marker::GuardLeft: return '<';
    case Marker::Gate: return 'H';
    case Marker::Detection: return '!';
    case Marker::Goal: return '*';
    case Marker::Coin: return '$';
    case Marker::PowerUp: return 'P';
    case Marker::Chest: return 'C';
    case Marker::OpenChest: return 'u';
    case Marker::Other: return '?';
    case Marker::AlarmTile: return 'a';
    case Marker::HeavyTile: return 'h';
    case Marker::SwapTile: return 's';
    case Marker::ThirdTile: return 't';
    case Marker::Boost: return 'B';
    case Marker::PickerCell: return 'o';
    case Marker::PickerChoice: return 'X';
    // Only a cell with no marker goes on to show its ground.
    case Marker::None: break;
  }
  switch (cell.terrain) {
    case Terrain::None: return ' ';
    case Terrain::Blocked: return '#';
    case Terrain::Water: return '~';
    case Terrain::Cover: return '"';
    case Terrain::Special: return '=';
    case Terrain::GateCell: return '+';
    case Terrain::Floor:
      if (cell.level == 0) return '.';
      if (cell.level < 0) return ',';
      // Capped at 9 to stay one character: level 12 also shows '9'.
      return static_cast<char>('0' + (cell.level > 9 ? 9 : cell.level));
  }
  return ' ';
}

// Written by hand beside Glyph, so a glyph added or changed there needs its entry changed here
// too.
std::vector<std::string> LegendItems() {
  return {"@ you",           "^>v< guard, facing (a lookout: its head)", "w roaming guard walking, unseeing",
          "guards: red plain, magenta roaming, blue blinking, yellow lookout, green in cover", "! seen by a guard", "H gate",     "+ gate cell",
          "* goal",          "$ coin",             "P power-up",        "C chest",           "u open chest", "a alarm tile", "h heavy-step tile", "s swap tile", "t buff tile", "B boost", "? other",            ". floor",           "1-9 raised", ", sunk",
          "inverse: too high to step up",                "(blank) gap",       "# wall",     "~ water",
          "\" cover",        "= no guards",        "o cell to pick",    "X picked cell"};
}

std::string Legend() {
  std::string out;
  for (const std::string& item : LegendItems()) out += (out.empty() ? "" : "  ") + item;
  return out;
}

// Picks the smallest squared RGB distance; the comparison is strict, so the earlier entry wins a
// tie. Orange (1, 0.5, 0) is 1.25 from green and 0.25 from yellow, giving 3. Pure red is 1 from
// both yellow and magenta, and yellow comes first.
int PlayerColour(const std::optional<Rgb>& worn) {
  constexpr int kCyan = 6;
  if (!worn) return kCyan;
  struct Choice {
    int colour;
    Rgb rgb;
  };
  static constexpr Choice kChoices[] = {{2, {0, 1, 0}}, {3, {1, 1, 0}}, {4, {0, 0, 1}},
                                        {5, {1, 0, 1}}, {kCyan, {0, 1, 1}}, {7, {1, 1, 1}}};
  int best = kCyan;
  float bestDistance = 1e9f;
  for (const Choice& c : kChoices) {
    const float dr = worn->r - c.rgb.r, dg = worn->g - c.rgb.g, db = worn->b - c.rgb.b;
    const float d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = c.colour;
    }
  }
  return best;
}

std::string PowerUpName(int kind) {
  static const char* const kNames[] = {"invisibility", "clone", "chunk burst", "decoy", "slow time"};
  // The kind is the table index, so the order of the names matters and both ends are checked.
  if (kind < 0 || kind >= static_cast<int>(std::size(kNames))) return "";
  return kNames[kind];
}

// Uses the same numbering as PowerUpName: 0 is invisibility, 1 clone, 4 slow time.
std::string BadgeUnit(int kind) {
  if (kind == 0) return "moves";
  if (kind == 1 || kind == 4) return "s";
  return "";
}

std::string TopLine(const ViewModel& view) {
  std::string out = "SCORE " + std::to_string(view.score) + "   COINS " + std::to_string(view.coins);
  if (!view.powerUp.empty()) out += "   POWER-UP " + view.powerUp;
  // Zero is still shown, as only a negative badge means hidden.
  if (view.badge >= 0)
    out += "   " + std::to_string(view.badge) + (view.badgeUnit.empty() ? "" : " " + view.badgeUnit) + " left";
  if (!view.coinGain.empty()) out += "   " + view.coinGain;
  for (const std::string& effect : view.effects) out += "   " + effect;
  // Labels are dropped on an exact match, so a text that merely contains "SCORE" is kept.
  for (const std::string& text : view.hud)
    if (text != "SCORE" && text != "COINS") out += "   " + text;
  return out;
}

std::string HelpLine() {
  return "arrows step  space tap (hold: charge, arrow: aim)  p power-up  tab/enter menu  esc pause  q quit";
}

std::string PickerHelpLine() { return "arrows choose a cell  enter picks it  esc closes the picker  q quit"; }

}  // namespace app
