#pragma once
// What the runner reports of a game: read from the scene through the game's public lookups only, so the
// report never changes the game. The hash is FNV-1a (64 bits) over a canonical text of the state, so the
// same play gives the same hash in every build.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ActorState {
  std::string type;
  int kind = 0;
  int x = 0, y = 0, z = 0;
  bool active = true;
};

struct GameState {
  std::string scene;
  // Whether the scene has a screen navigator, and its current screen (-1: none current, or no navigator).
  bool hasScreens = false;
  int screen = -1;
  int score = 0;
  int coins = 0;
  bool over = false;
  float timeScale = 1.0f;
  // Every grid actor of the loaded scenes, inactive ones too, in creation order (ReadGameState only).
  std::vector<ActorState> actors;
};

// `loadProgress` false leaves the saved progress alone until the game loads it (coins read 0 until then),
// so reading the state every frame never changes when the game first reads its save.
GameState ReadGameState(bool loadProgress = true);
// All of it but the actors, read from the navigator, the session and the progress directly: what the
// host and the view read every frame, at a cost that does not grow with the track.
GameState ReadSessionState(bool loadProgress = true);
// Whether the player's swipes count on the current screen (screens 0, 1 and 8, as the game decides).
bool SwipesLive(int screen);

// One line per fact, fixed order, integers as decimals and the time scale to 9 significant digits.
std::string CanonicalText(const GameState& state);
std::uint64_t Fnv1a64(std::string_view text);
// 16 lower-case hex digits.
std::string HashHex(std::uint64_t hash);
// "state HASH screen=N score=S coins=C over=0|1 scene=NAME".
std::string SummaryLine(const GameState& state);

}  // namespace app
