#pragma once
// What a front end draws: a top-down map of the track around the player, the active screen's texts and
// buttons, and the keys. Plain data, built from the scene each frame; front ends only draw it.
#include <optional>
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
// An open picker's marker cells (PickerCell) sit under the actors; the one its keys chose (PickerChoice)
// shows over them.
enum class Marker { None, Other, AlarmTile, HeavyTile, SwapTile, ThirdTile, Boost, Coin, PowerUp, Chest, OpenChest, Goal, Detection, PickerCell, Gate, GuardForward, GuardRight, GuardBack, GuardLeft, PickerChoice, Player };

// Which guard stands on a cell, so each kind is drawn apart; None elsewhere.
enum class GuardKind { None, Plain, Simple, Roaming, PathFollower, Lookout, Restricted };

// Whether one step from the player's cell can enter a neighbouring cell, by the step's own rule (a rise
// of 4.5 or more is refused, any descent is taken, a height above 990 is a gap). Unknown elsewhere.
enum class Reach { Unknown, Open, TooHigh, Gap, Closed };

struct ViewCell {
  Terrain terrain = Terrain::None;
  // Floor height above the track's ground (a plain floor tile, walking height 0), in steps of 4.5 world
  // units rounded up: 1 for a rise up to 4.5, 2 up to 9, ...; -1 for any floor below the ground. The same
  // wherever the player stands, so a hill does not change how the rest of the map reads.
  int level = 0;
  Marker marker = Marker::None;
  // With a guard marker: its kind, and whether it watches (a roaming guard walks unseeing, its walk sign up).
  GuardKind guard = GuardKind::None;
  bool watching = true;
  Reach reach = Reach::Unknown;
  // The light preset whose colours the cell's ground takes; across a cross-fade, cells take the new
  // preset in proportion to its weight, so the map fades cell by cell.
  int palette = 0;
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

// A colour in 0..1 per channel.
struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  bool operator==(const Rgb&) const = default;
};

// A rewarded video showing: the front end draws it over everything else.
struct VideoView {
  int secondsLeft = 0;
};

// The social platform's leaderboard screen while it is open: the best ten, best first, the player's
// own best marked among them or shown below them.
struct LeaderboardPanel {
  struct Row {
    int rank = 0;
    std::string player;
    long long score = 0;
    bool mine = false;
  };
  std::vector<Row> best;
  // The player's best when it is not among `best`.
  std::optional<Row> own;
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
  // The HUD's power-up icon and badge: the held power-up's name (empty when none), the badge's shown
  // value while it is up (-1 when hidden) with its unit when known, and the coin gain label's "+N" while
  // it fades.
  std::string powerUp;
  int badge = -1;
  std::string badgeUnit;
  std::string coinGain;
  // The boosts and floor-tile effects under way on the steered character (the alarm on every guard),
  // each with its seconds or score points left: "HEAVY STEPS 3 pts".
  std::vector<std::string> effects;
  // What the player must know that the game's own screens do not say: a damaged save set aside.
  std::vector<std::string> notices;
  std::string help;
  // One line on what just happened or is happening: a failed save, why the run ended, a charge, a bump.
  std::string notice;
  std::optional<VideoView> video;
  // The look of the current player's worn costume; none without one.
  std::optional<Rgb> wornColour;
  std::optional<LeaderboardPanel> leaderboard;
  // The developer tools' readings (the frame time, the cell cursor's labels); empty unless they run.
  std::vector<std::string> developer;

  const ViewCell& At(int column, int row) const;
  // The map row as one character per cell.
  std::string MapRow(int row) const;
};

bool IsGuardMarker(Marker marker);
char Glyph(const ViewCell& cell);
// Every glyph the map can draw with its meaning, one entry each, for a legend that wraps.
std::vector<std::string> LegendItems();
// The entries joined on one line.
std::string Legend();
std::string HelpLine();
// The help line while a picker is open.
std::string PickerHelpLine();
// The player's colour on a terminal, nearest to its worn costume's: 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan or 7 white (the terminal's own numbering; red stays the guards' and black the ground's); 6
// without a costume.
int PlayerColour(const std::optional<Rgb>& worn);
// The name the HUD line gives a power-up kind; empty for an unknown kind.
std::string PowerUpName(int kind);
// What the badge counts for the effect of a power-up kind: "moves", "s", or empty.
std::string BadgeUnit(int kind);
// "SCORE 12   COINS 500", the held power-up, the badge and a coin gain, then the screen's texts other
// than the score and coin labels it replaces.
std::string TopLine(const ViewModel& view);

}  // namespace app
