// One frame of a level with 20 patrolling guards of the authored guard prefab and the player moving: the
// player's finger stays down and steers it left and right along its row, so every frame reads the touch,
// the guards' path steps and hops run as they fall due, and each finished player move refreshes every
// guard's watched cells and runs every cell's test of the player.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/content_types.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/audio/audio_source.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/event_system.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"
#include "entities/guards/patrol_waypoint.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/time/time_scale_controller.h"
#include "world/track/track_chunk.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

constexpr int kGuards = 20;
constexpr int kRows = 30;
constexpr double kFrame = 1.0 / 60.0;
// Frames between the finger's turns: about two of the player's steps each way.
constexpr int kTurnFrames = 48;

Ref<PatrolWaypoint> Waypoint(int x, int z) {
  Ref<GameObject> go = GameObject::Create("Waypoint");
  go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
  return go->AddComponent<PatrolWaypoint>();
}

// The scene of a level: the systems play reaches, one chunk, the player on row 1 and one guard on each of
// rows 3 to 22, pacing from one side of its row to the other (so it watches along its own row only).
// Every guard's cell move counts into `guardMoves`.
void BuildLevel(long& guardMoves) {
  EventBus::Instance();
  Ref<GameObject> sound = GameObject::Create("Sound");
  sound->AddComponent<AudioSource>();
  sound->AddComponent<SoundManager>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Ref<ScreenNavigator> navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
  for (int i = 0; i < 16; ++i) navigator->panels.Add(GameObject::Create("Panel")->AddComponent<ScreenPanel>());
  GameObject::Create("Effects")->AddComponent<GameplayEffects>();
  GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
  GameObject::Create("Session")->AddComponent<GameSession>();
  Ref<TrackManager> track = GameObject::Create("Track")->AddComponent<TrackManager>();

  Ref<TrackChunk> chunk = GameObject::Create("Chunk")->AddComponent<TrackChunk>();
  Ref<GameObject> prefab = Resources::Load<GameObject>("Guards/Guard");
  for (int i = 0; i < kGuards; ++i) {
    const int row = 3 + i;
    const int from = i % 2 == 0 ? -3 : 3;
    Ref<GameObject> go = Instantiate(prefab, GridEntity::CellToWorld(from, 0, row), Quaternion::identity());
    Ref<EnemyCharacter> guard = go->GetComponent<EnemyCharacter>();
    guard->waypoints = List<Ref<PatrolWaypoint>>{Waypoint(-from, row), Waypoint(from, row)};
    guard->AddMovedHandler(EventOwner::Of(guard), [&guardMoves](Vector3, float) { ++guardMoves; });
    go->transform()->SetParent(chunk->transform(), true);
  }
  chunk->patternText = List<std::string>(std::vector<std::string>(kRows, "........."));
  chunk->BuildFromText();
  track->RegisterChunk(chunk);

  Ref<GameObject> player = GameObject::Create("Player");
  player->transform()->set_position(Vector3(0, track->GetHeight(0, 0, 1), 9));
  Ref<GameObject> model = GameObject::Create("Model");
  model->transform()->SetParent(player->transform(), false);
  player->AddComponent<PlayerCharacter>()->model = model;
}

void BM_FrameWith20PatrollingGuards(benchmark::State& state) {
  CapturingLogSink log;
  Debug::SetSink(&log);
  {
    Engine engine;
    app::RegisterContentTypes(TypeRegistry::Global());
    ContentLoader::Mount(app::DefaultContentDir());
    long guardMoves = 0;
    long playerMoves = 0;
    BuildLevel(guardMoves);
    PlayerCharacter::AddMovedHandler(EventOwner(), [&playerMoves] { ++playerMoves; });
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // the guards under way

    // The finger goes down and swipes left; from then on it moves to one side of the anchor or the other.
    const Vector2 press(200, 200);
    const Vector2 side = Vector2(-1.0f, 0.2f).normalized() * 40.0f;
    engine.inputFeed().PointerDown(press);
    engine.inputFeed().PointerMove(press + side, 1);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    int frame = 0;
    bool left = true;
    guardMoves = 0;
    playerMoves = 0;
    for (auto _ : state) {
      if (++frame % kTurnFrames == 0) {
        left = !left;
        engine.inputFeed().PointerMove(left ? press + side * 2.0f : press);
      }
      engine.Frame(kFrame);
    }
    const Ref<PlayerCharacter> player = PlayerCharacter::Current();
    if (player == nullptr || !player->enabled()) state.SkipWithError("the player was caught or is gone");
    if (log.Count(LogLevel::Exception) > 0) state.SkipWithError("play threw; see the log");
    // Moves a second of play, to show the level is alive: about 15 for the guards (each stands two path
    // steps at either end of its row), 2.5 for the player.
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["guardMoves/s"] = static_cast<double>(guardMoves) / seconds;
    state.counters["playerMoves/s"] = static_cast<double>(playerMoves) / seconds;
  }
  Debug::SetSink(nullptr);
}
BENCHMARK(BM_FrameWith20PatrollingGuards)->Unit(benchmark::kMicrosecond);

}  // namespace
