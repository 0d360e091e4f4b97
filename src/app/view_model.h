#pragma once
// What a front end draws: a top-down map of the track around the player, the active screen's texts and
// buttons, and the keys. Plain data, built from the scene each frame; front ends only draw it.
#include <string>
#include <vector>

namespace app {

// What a cell's ground is, from the track's cell code and height.
enum class Terrain {
  None,      // no floor: outside the track, a gap, a missing tile
  Floor,     // open floor (code 0); `level` gives its height
  Blocked,   // code -1
  Water,     // code 1: the player may enter, a guard may not
  Cover,     // code 2: a hide spot
  Special,   // code 3
  GateCell,  // code -3
};

// What stands on a cell, drawn over the ground; the later kinds win when several share a cell.
enum class Marker { None, Other, Goal, Detection, Gate, GuardForward, GuardRight, GuardBack, GuardLeft, Player };

struct ViewCell {
  Terrain terrain = Terrain::None;
  // Floor height in half cells (4.5 world units, the rise no character climbs) above the floor the player
  // stands on, rounded; negative below it.
  int level = 0;
  Marker marker = Marker::None;
  bool operator==(const ViewCell&) const = default;
};

struct MenuItem {
  std::string label;
  bool selected = false;
  bool interactable = true;
};

struct ViewSize {
  int columns = 13;
  int rows = 20;
};

struct ViewModel {
  std::string scene;
  int screen = -1;
  int score = 0;
  int coins = 0;
  bool over = false;
  // The map: `columns` x `rows` cells, row 0 the farthest ahead. Cell (c, r) is track cell
  // (left + c, top - r).
  int columns = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
  bool hasTrack = false;
  std::vector<ViewCell> cells;
  // The texts of the active screen, in scene order.
  std::vector<std::string> hud;
  std::vector<MenuItem> menu;
  // What the player must know that the game's own screens do not say: a damaged save set aside.
  std::vector<std::string> notices;
  std::string help;

  const ViewCell& At(int column, int row) const;
  // The map row as one character per cell.
  std::string MapRow(int row) const;
};

char Glyph(const ViewCell& cell);
// The glyphs and their meaning, for a legend line.
std::string Legend();
std::string HelpLine();

}  // namespace app
