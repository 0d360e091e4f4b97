/*
 * Takes a snapshot of the running game from its singletons and grid actors, then renders it as
 * canonical text and a hash, so equal snapshots give equal hashes. ReadGameState adds the actors
 * to what ReadSessionState gathers, and SummaryLine hashes the text from CanonicalText.
 */
#include "app/game_state.h"

#include <cstdio>

#include "core/progress/player_progress.h"
#include "engine/loop/time.h"
#include "engine/object/object.h"
#include "engine/scene/scene_manager.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"
#include "world/grid/grid_actor.h"
#include "world/grid/grid_entity.h"

namespace app {

// A missing navigator or session is no error: its fields keep GameState's defaults.
GameState ReadSessionState(bool loadProgress) {
  GameState s;
  s.scene = engine::SceneManager::GetActiveScene().name;
  if (engine::Ref<ScreenNavigator> navigator = ScreenNavigator::Instance(); navigator != nullptr) {
    s.hasScreens = true;
    s.screen = navigator->current;
  }
  if (engine::Ref<GameSession> session = GameSession::Instance(); session != nullptr) {
    // The session keeps its score in the statistics it makes when it starts.
    if (session->stats != nullptr) s.score = session->Score();
    s.over = session->isOver;
  }
  // With loadProgress false, progress that is not yet loaded is left alone and coins keeps its
  // default.
  if (loadProgress || PlayerProgress::loaded()) s.coins = PlayerProgress::Instance()->Coins();
  s.timeScale = engine::Time::timeScale();
  return s;
}

GameState ReadGameState(bool loadProgress) {
  GameState s = ReadSessionState(loadProgress);
  // The true argument asks for inactive actors as well, hence the active flag on each.
  for (const engine::Ref<GridActor>& actor : engine::Object::FindObjectsOfType<GridActor>(true)) {
    const engine::Vector3 p = actor->transform()->position();
    ActorState a;
    a.type = actor->GetType().name;
    a.kind = actor->kind;
    a.x = GridEntity::RoundToCell(p.x, GridEntity::InverseCellSize.x);
    a.y = GridEntity::RoundToCell(p.y, GridEntity::InverseCellSize.y);
    a.z = GridEntity::RoundToCell(p.z, GridEntity::InverseCellSize.z);
    a.active = actor->gameObject()->activeInHierarchy();
    s.actors.push_back(std::move(a));
  }
  return s;
}

bool SwipesLive(int screen) { return screen == 0 || screen == 1 || screen == 8; }

std::string CanonicalText(const GameState& state) {
  char scale[32];
  // Nine significant digits tell any two finite floats apart, so a small change in time scale
  // still alters the text.
  std::snprintf(scale, sizeof scale, "%.9g", static_cast<double>(state.timeScale));
  std::string out;
  out += "scene " + state.scene + "\n";
  out += "screen " + std::to_string(state.screen) + "\n";
  out += "score " + std::to_string(state.score) + "\n";
  out += "coins " + std::to_string(state.coins) + "\n";
  out += std::string("over ") + (state.over ? "1" : "0") + "\n";
  out += std::string("timescale ") + scale + "\n";
  // Actors are written in snapshot order, so that order affects the hash too.
  for (const ActorState& a : state.actors) {
    out += "actor " + a.type + " kind " + std::to_string(a.kind) + " cell " + std::to_string(a.x) + " " +
           std::to_string(a.y) + " " + std::to_string(a.z) + (a.active ? "" : " inactive") + "\n";
  }
  return out;
}

// FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. Reading bytes
// as unsigned char avoids sign extension above 127. Empty text returns the starting value.
std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string HashHex(std::uint64_t hash) {
  // Sixteen digits and the terminator fill the buffer exactly; 255 becomes 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

std::string SummaryLine(const GameState& state) {
  return "state " + HashHex(Fnv1a64(CanonicalText(state))) + " screen=" + std::to_string(state.screen) +
         " score=" + std::to_string(state.score) + " coins=" + std::to_string(state.coins) +
         " over=" + (state.over ? "1" : "0") + " scene=" + state.scene;
}

}  // namespace app
