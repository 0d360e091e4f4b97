/*
 * Tests the track manager in two settings: a bare manager to which the test registers chunks by
 * hand, and a loaded scene whose settings come from the committed content. Registered chunks lie
 * end to end in rows, and the row, actor, line and visibility queries build on that order. Actors
 * are found by where they stand when asked, with list order deciding between two on one cell. In a
 * loaded scene the manager fills the track itself, with spawned chunks in endless mode or with a
 * level's chunks after the scene's own. The chosen level is static and has to be set before the
 * load.
 */
#include "world/track/track_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/music_playlist_player.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/session/run_analytics.h"
#include "core/events/event_bus.h"
#include "engine/clr/date_time.h"
#include "engine/loop/time.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scriptable_object.h"
#include "engine/audio/audio_source.h"
#include "entities/player/player_character.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "track_test_support.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/levels/level_set_asset.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class TrackManagerTest : public TrackFixture {
 protected:
  // A manager made at run time: it wakes (and registers nothing) before its fields can be set.
  Ref<TrackManager> MakeManager() {
    Ref<TrackManager> track = GameObject::Create("Track")->AddComponent<TrackManager>();
    // Whatever the manager logged while waking with unset fields is dropped, so a later log check
    // sees messages from the test's own calls.
    log().Clear();
    return track;
  }

  // The current player standing on row z (no player object exists unless one is made).
  Ref<PlayerCharacter> PlacePlayer(int x, int z) {
    // Made at the first call and moved by later ones, so a test that places the player repeatedly
    // has one player throughout.
    if (player_ == nullptr) player_ = MakeActor<PlayerCharacter>(x, z, {}, "Player");
    // A cell is nine units wide: row 70 puts the player at z 630.
    player_->transform()->set_position(Vector3(static_cast<float>(x) * 9, 0, static_cast<float>(z) * 9));
    // No frame runs here, so the current cell is updated by hand after the move. Telling the track
    // is left to the caller, who raises PlayerMoved.
    PlayerCharacter::UpdateCurrentCell(player_);
    return player_;
  }

  // A scene with one track manager whose settings come from the committed content.
  // `furnish` makes the scene's other objects first, so they wake and start before the manager.
  void LoadTrackScene(bool levelMode, const std::string& sceneChunkRows = "",
                      std::function<void()> furnish = {}) {
    engine::SceneSpec spec;
    spec.name = "track";
    engine::ObjectSpec manager;
    manager.id = "track";
    manager.name = "Track";
    // References are given by object id. Some name objects that join the spec after the manager,
    // such as env0, so only the ids have to match and not the order.
    engine::json::Value fields = {{"IsLevelMode", levelMode},
                                  {"Definition", {{"asset", "Levels/definition"}}},
                                  {"LevelSet", {{"asset", "Levels/Sets/meadow"}}},
                                  {"FirstRunRoot", {{"object", "firstRun"}}},
                                  {"TierEnvironments",
                                   {{{"object", "env0"}}, {{"object", "env1"}}, {{"object", "env2"}}}}};
    if (!sceneChunkRows.empty()) {
      engine::ObjectSpec chunk;
      chunk.id = "sceneChunk";
      chunk.name = "SceneChunk";
      engine::json::Value rows = engine::json::Value::array();
      // Five copies of the given row make the scene chunk five rows long; a level's first chunk
      // then starts at row 5.
      for (int i = 0; i < 5; ++i) rows.push_back(sceneChunkRows);
      chunk.components.push_back({.type = "TrackChunk", .fields = {{"patternText", rows}}});
      spec.objects.push_back(chunk);
      fields["SceneChunks"] = {{{"object", "sceneChunk"}, {"type", "TrackChunk"}}};
    }
    manager.components.push_back({.type = "TrackManager", .fields = fields});
    spec.objects.push_back(manager);
    // These start inactive, so a test that finds one active knows the manager switched it on.
    for (const char* id : {"firstRun", "env0", "env1", "env2"}) spec.objects.push_back({.id = id, .active = false});
    // Both are captured by value, so the registered scene does not depend on this function's
    // locals.
    RegisterScene("track", [spec, furnish] {
      if (furnish) furnish();
      engine::ContentBuilder::Build(spec);
    });
    LoadSceneNow("track");
  }

  // Null until PlacePlayer first runs, which leaves the other tests without a player object.
  Ref<PlayerCharacter> player_;
};

TEST_F(TrackManagerTest, RowsRouteToTheChunkHoldingThemAndPastTheEndAnswerTheSentinels) {
  Ref<TrackManager> track = MakeManager();
  EXPECT_EQ(track->FindChunk(0), nullptr) << "an empty track";
  // The track answers 500 when no chunk holds the row. A chunk asked about a cell outside itself
  // answers 999, so the two cases stay apart.
  EXPECT_EQ(track->GetHeight(0, 0, 0), 500.0f);
  // Column -4 is a gap in all ten rows, which makes chunk a's answers differ from those of b and
  // c.
  Ref<TrackChunk> a = MakeChunk(std::vector<std::string>(10, "_........"), 0, "a");
  Ref<TrackChunk> b = MakeFloor(10, 90, "b");
  Ref<TrackChunk> c = MakeFloor(10, 180, "c");
  // Registering returns the track's new total length, and the total before it becomes the chunk's
  // start row: b starts at 10 and brings the total to 20.
  EXPECT_EQ(track->RegisterChunk(a), 10);
  EXPECT_EQ(a->StartRow, 0);
  EXPECT_EQ(track->RegisterChunk(b), 20);
  EXPECT_EQ(b->StartRow, 10);
  EXPECT_EQ(track->RegisterChunk(c), 30);
  EXPECT_EQ(track->TotalLength(), 30);

  // The pairs sit on both sides of each seam: row 9 is a's last and row 10 is b's first. Row 30
  // equals the total length and so has no chunk, while negative rows fall to the first one.
  const std::pair<int, Ref<TrackChunk>> routes[] = {{0, a}, {9, a}, {10, b}, {19, b}, {20, c}, {29, c},
                                                    {30, {}}, {-1, a}, {-100, a}, {1000, {}}};
  for (const auto& [z, chunk] : routes) EXPECT_EQ(track->FindChunk(z), chunk) << "row " << z;

  struct Case {
    int x, z;
    float height;
    int code;
  };
  const Case cases[] = {
      {0, 5, 0, 0},      {-4, 5, 1008, 0},  // floor; a gap in chunk a
      {5, 15, 999, -2},                      // outside the columns of chunk b
      {0, -1, 999, -2},                      // row -1: the first chunk answers for a row outside it
      {0, 30, 500, -2},  {0, 31, 500, -2},   // past the end
  };
  for (const Case& k : cases) {
    EXPECT_EQ(track->GetHeight(k.x, 3, k.z), k.height) << "height at " << k.x << "," << k.z;
    EXPECT_EQ(track->GetCellCode(k.x, 3, k.z), k.code) << "code at " << k.x << "," << k.z;
  }
  // 29.9 truncates to row 29, the last of chunk c. Rounding would reach row 30 and answer 500.
  EXPECT_EQ(track->GetHeight(0.5f, 0.0f, 29.9f), 0.0f);
  EXPECT_EQ(track->ClaimCollectibleCell(0, 0, 40), 0) << "no chunk holds the row";
  // Chunk c starts at row 20, so track row 21 is its row 1 and the index is 1 * 9 + 1 + 4 = 14.
  EXPECT_EQ(track->ClaimCollectibleCell(1, 0, 21), TrackChunk::CellIndex(1, 1));
}

TEST_F(TrackManagerTest, TheActorOnACellIsTheFirstRegisteredOneAndThePlayerWhenAsked) {
  Ref<TrackManager> track = MakeManager();
  Ref<TrackChunk> first = MakeFloor(10, 0, "first");
  Ref<TrackChunk> second = MakeFloor(10, 90, "second");
  Ref<GridActor> early = MakeActor(1, 3, first->transform(), "early");
  Ref<GridActor> late = MakeActor(1, 3, second->transform(), "late");  // stands in the first chunk's rows
  Ref<GridActor> walker = MakeActor(-2, 14, second->transform(), "walker");
  // Building collects the actors under each chunk, and registering adds them to the track's list.
  // The builds therefore come first; MakeFloor's own build ran before the actors existed.
  first->Build();
  second->Build();
  track->RegisterChunk(first);
  track->RegisterChunk(second);
  ASSERT_EQ(track->Actors.Count(), 3);
  // Placed on the same cell as `early` and `late`, so the answers below show which of the three is
  // preferred.
  Ref<PlayerCharacter> player = PlacePlayer(1, 3);

  EXPECT_EQ(track->EntityAt(1, 0, 3), early) << "list order decides";
  EXPECT_EQ(track->EntityAt(1, 0, 3, true), player) << "the player first when asked for";
  EXPECT_EQ(track->EntityAt(Vector3(1.7f, 0, 3.2f)), early) << "the vector form truncates";
  EXPECT_EQ(track->EntityAt(Vector3(1, 0, 3), true), player);
  EXPECT_EQ(track->EntityAt(-2, 0, 14), walker);

  // A guard walking two rows on is found where it stands, and no longer where it stood.
  walker->transform()->set_position(Vector3(-2 * 9, 0, 16 * 9));
  EXPECT_EQ(track->EntityAt(-2, 0, 16), walker);
  EXPECT_EQ(track->EntityAt(-2, 0, 14), nullptr);

  engine::Object::DestroyImmediate(early->gameObject());
  EXPECT_EQ(track->EntityAt(1, 0, 3), late) << "a destroyed actor no longer stands anywhere";
  EXPECT_TRUE(track->Actors.Remove(late));
  EXPECT_EQ(track->EntityAt(1, 0, 3), nullptr);
  EXPECT_EQ(track->Actors.Count(), 2) << "the destroyed actor keeps its entry; the removed one leaves";

}

// However an actor comes to stand on a cell, the lookup finds it there at once, on a track of any length.
TEST_F(TrackManagerTest, AnActorIsFoundWhereverItNowStandsHoweverFarFromItsChunk) {
  Ref<TrackManager> track = MakeManager();
  Ref<TrackChunk> first = MakeFloor(10, 0, "first");
  Ref<GridActor> guard = MakeActor(0, 2, first->transform(), "guard");
  Ref<GridActor> lower = MakeActor(3, 5, first->transform(), "lower");
  first->Build();
  track->RegisterChunk(first);
  // Seven more chunks make the track 80 rows long, so row 45 lies well away from the guard's own
  // chunk, which covers rows 0 to 9.
  for (int i = 1; i < 8; ++i) track->RegisterChunk(MakeFloor(10, static_cast<float>(i) * 90, "more"));
  // No chunk holds this actor, so it is added to the track's list by hand, behind `guard` and
  // `lower`.
  Ref<GridActor> later = MakeActor(1, 45);  // registered after `guard`, standing where it will go
  track->Actors.Add(later);

  guard->transform()->set_position(Vector3(1 * 9, 0, 45 * 9));
  EXPECT_EQ(track->EntityAt(1, 0, 45), guard) << "a guard of chunk 0 on row 45, first in list order";
  EXPECT_EQ(track->EntityAt(0, 0, 2), nullptr) << "and no longer where it stood";

  guard->transform()->set_position(Vector3(1 * 9, 0, 45 * 9 + 4.4f));  // short of half a cell
  EXPECT_EQ(track->EntityAt(1, 0, 45), guard);
  // An actor's position is rounded to the nearest cell: 4.4 units past row 45 is 409.4 / 9 = 45.49
  // and stays, 4.6 is 45.51 and counts as row 46. Coordinates passed to a lookup are truncated
  // instead.
  guard->transform()->set_position(Vector3(1 * 9, 0, 45 * 9 + 4.6f));
  EXPECT_EQ(track->EntityAt(1, 0, 45), later) << "past half a cell it stands on the next row";
  EXPECT_EQ(track->EntityAt(1, 0, 46), guard);

  // `lower` keeps its local row 5 under the chunk, so moving the chunk to row 60 puts it on row
  // 65. The lookup has to notice a parent's move as well as the actor's own.
  first->transform()->set_position(Vector3(0, 0, 60 * 9));  // its chunk's object moves, and it with it
  EXPECT_EQ(track->EntityAt(3, 0, 65), lower);
  EXPECT_EQ(track->EntityAt(3, 0, 5), nullptr);
  lower->transform()->SetParent(Ref<engine::Transform>(), false);  // its local place becomes its world place
  EXPECT_EQ(track->EntityAt(3, 0, 5), lower);

  engine::Object::DestroyImmediate(later->gameObject());
  // The guard moved along with its chunk above; setting its world position brings it back to row
  // 45 wherever the chunk is now.
  guard->transform()->set_position(Vector3(1 * 9, 0, 45 * 9));
  EXPECT_EQ(track->EntityAt(1, 0, 45), guard);
  engine::Object::DestroyImmediate(track->gameObject());
  // Nothing is left to compare here: the test passes if this move does no harm.
  guard->transform()->set_position(Vector3(0, 0, 0));  // a move after the track is gone reaches nothing stale
}

TEST_F(TrackManagerTest, CellsOnLineVisitTheStartCellAndNotTheEnd) {
  Ref<TrackManager> track = MakeManager();
  Ref<TrackChunk> chunk = MakeFloor(10);
  std::vector<Ref<GridActor>> column;
  // One actor on each of rows 1 to 6 in column 0, named after its row, so a result can be read as
  // text in walking order.
  for (int z = 1; z <= 6; ++z) column.push_back(MakeActor(0, z, chunk->transform(), "r" + std::to_string(z)));
  Ref<GridActor> side = MakeActor(1, 1, chunk->transform(), "side");
  chunk->Build();
  // CellsOnLine is static and is given no track, so a manager with this chunk registered has to
  // exist before the calls.
  track->RegisterChunk(chunk);

  auto names = [](const engine::List<Ref<GridActor>>& found) {
    std::string out;
    for (const auto& a : found) out += a->gameObject()->name() + " ";
    return out;
  };
  // Walks downwards from row 5 and stops before row 2, so r2 is not in the result.
  EXPECT_EQ(names(TrackManager::CellsOnLine(Vector3(0, 0, 5), Vector3(0, 0, 2))), "r5 r4 r3 ");
  // The x difference is 0.9, so the walk covers rows 1 to 3 of column 1, where only `side` stands.
  // Taking the line as running along x would miss the rows.
  EXPECT_EQ(names(TrackManager::CellsOnLine(Vector3(1, 0, 1), Vector3(1.9f, 0, 4))), "side ")
      << "an x difference below one cell goes along z";
  EXPECT_EQ(names(TrackManager::CellsOnLine(Vector3(-1, 0, 3), Vector3(1, 0, 3))), "r3 ") << "along x: -1 and 0";
  // The actor r4 stands on that cell, yet a line whose start equals its end has no cells: the end
  // is left out even when it is also the start.
  EXPECT_EQ(TrackManager::CellsOnLine(Vector3(0, 0, 4), Vector3(0, 0, 4)).Count(), 0);
}

TEST_F(TrackManagerTest, NextLevelFollowsTheSetOrder) {
  Ref<TrackManager> track = MakeManager();
  // No level at all gives null as well; the error checked below belongs to the call with a level
  // while LevelSet is unset.
  EXPECT_EQ(track->NextLevel({}), nullptr);
  Ref<LevelDescriptor> stranger = GameObject::Create("stranger")->AddComponent<LevelDescriptor>();
  EXPECT_EQ(track->NextLevel(stranger), nullptr);
  EXPECT_TRUE(log().Contains("no level set", engine::LogLevel::Error));

  track->LevelSet = engine::ScriptableObject::CreateInstance<LevelSetAsset>();
  track->LevelSet->setId = "test";
  std::vector<Ref<LevelDescriptor>> levels;
  for (int i = 0; i < 3; ++i) {
    levels.push_back(GameObject::Create("level")->AddComponent<LevelDescriptor>());
    track->LevelSet->levels.Add(levels.back());
  }
  // Called once all three levels are in the set, so that each of them gets an id.
  track->LevelSet->AssignLevelIds();
  // An id that belongs to no level of the set, so the stranger must not be matched with one.
  stranger->SetId("level_other_1");
  EXPECT_EQ(track->NextLevel(levels[0]), levels[1]);
  EXPECT_EQ(track->NextLevel(levels[1]), levels[2]);
  EXPECT_EQ(track->NextLevel(levels[2]), nullptr) << "the last level has no next";
  EXPECT_EQ(track->NextLevel(stranger), nullptr);
}

// Chunk 10 of ten-row chunks starts at row 100.
TEST_F(TrackManagerTest, AChunkShowsWhileThePlayerIsWithinThirtyRowsOfIt) {
  Ref<TrackManager> track = MakeManager();
  std::vector<Ref<TrackChunk>> chunks;
  for (int i = 0; i < 20; ++i) {
    chunks.push_back(MakeFloor(10, static_cast<float>(i) * 90, "c" + std::to_string(i)));
    track->RegisterChunk(chunks.back());
  }
  ASSERT_EQ(chunks[10]->StartRow, 100);
  Step();  // the manager starts listening

  // Chunk 10 covers rows 100 to 109. Its window runs from 100 - 30 = 70 to 100 + 10 + 30 = 140,
  // both included, so 69 and 141 hide it. The last three rows jump in and out from far away, which
  // shows that a hidden chunk comes back.
  const std::pair<int, bool> rows[] = {{69, false}, {70, true}, {100, true}, {140, true}, {141, false},
                                       {0, false},  {70, true}, {141, false}};
  for (const auto& [row, shown] : rows) {
    PlacePlayer(0, row);
    // Moving the player does not show or hide chunks by itself; the event does, and it must take
    // effect before Raise returns, as no frame follows.
    EventBus::Instance()->Raise(GameEventId::PlayerMoved);
    EXPECT_EQ(chunks[10]->gameObject()->activeSelf(), shown) << "player on row " << row;
    for (int i = 0; i < 20; ++i) {
      // The same window for each chunk by its start row: with the player on row 0, chunks 0 to 3
      // show, since 3 * 10 - 30 = 0, and chunk 4 does not.
      const bool expected = row >= i * 10 - 30 && row <= i * 10 + 10 + 30;
      EXPECT_EQ(chunks[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), expected)
          << "chunk " << i << " with the player on row " << row;
    }
  }
}

TEST_F(TrackManagerTest, TheEndlessTrackAdvancesFromThreeSecondsOneChunkATenthUntilNinetyRowsLieAhead) {
  engine::DateTime::SetNowForTests(engine::DateTime(2025, 1, 1, 12, 0, 0));
  PlayerCharacter::ResetClassWide();  // the player on row 0
  LoadTrackScene(false);
  Ref<TrackManager> track = TrackManager::Instance();
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->Chunks.Count(), 5);
  // The player stands on row 0, so the total length is also the number of rows ahead.
  EXPECT_LT(track->TotalLength(), 90) << "the opening chunks leave room for the advance";

  const double start = engine::Time::timeAsDouble();
  std::vector<std::pair<double, int>> spawns;  // (seconds after start, total before the spawn)
  int count = track->Chunks.Count();
  int total = track->TotalLength();
  // 1/64 has an exact binary form, so the step brings no rounding into the measured times. The
  // loop's 512 frames cover 8 s.
  const float dt = 1.0f / 64.0f;
  for (int frame = 0; frame < 64 * 8; ++frame) {
    Step(dt);
    if (track->Chunks.Count() != count) {
      EXPECT_EQ(track->Chunks.Count(), count + 1) << "one chunk per call at most";
      // Stores the total from before this spawn, because the decision to add a chunk rests on the
      // rows that lay ahead at that moment.
      spawns.emplace_back(engine::Time::timeAsDouble() - start, total);
      count = track->Chunks.Count();
      total = track->TotalLength();
    }
  }
  ASSERT_FALSE(spawns.empty());
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    // Advance 0 is due at 3.0 s and advance 2 at 3.2 s. A spawn can only happen on a frame, so it
    // may be off by up to one frame, plus a little for rounding.
    EXPECT_NEAR(spawns[i].first, 3.0 + 0.1 * static_cast<double>(i), dt + 1e-6) << "advance " << i;
    EXPECT_LT(spawns[i].second, 90) << "advance " << i << " with less than 90 rows ahead";
  }
  EXPECT_GE(track->TotalLength(), 90) << "and none once 90 rows lie ahead";

  const int before = track->Chunks.Count();
  // A refill adds its 30 chunks although 90 rows already lie ahead, so that limit binds the timed
  // advance and not this call.
  track->RefillAhead();
  EXPECT_EQ(track->Chunks.Count(), before + 30);
  EXPECT_GT(track->GetComponentsInChildren<TrackChunk>().size(), 30u) << "spawned chunks sit under the manager";
}

TEST_F(TrackManagerTest, ALevelRegistersItsCopysChunksAfterTheSceneChunksWhichKeepTheirRows) {
  // Chosen before the load, because the manager takes the level up while the scene starts.
  GameConstants::chosenLevel = engine::Resources::Load<LevelDescriptor>("Levels/keep_1");
  ASSERT_NE(GameConstants::chosenLevel, nullptr);
  LoadTrackScene(true, ".........");
  Ref<TrackManager> track = TrackManager::Instance();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(track->Level, nullptr);
  const int levelChunks = GameConstants::chosenLevel->chunks.Count();
  ASSERT_EQ(track->Chunks.Count(), 1 + levelChunks);
  Ref<TrackChunk> scene = track->Chunks[0];
  Ref<TrackChunk> opening = track->Chunks[1];
  EXPECT_EQ(track->Tier, opening->ThemeTier);
  EXPECT_EQ(scene->ThemeTier, track->Tier) << "the scene chunk took the level's look";
  EXPECT_EQ(scene->StartRow, 0) << "and kept its rows through the rebuild";
  // The scene chunk's five rows take 0 to 4, so the level's first chunk begins at row 5, which is
  // z 45.
  EXPECT_EQ(opening->StartRow, 5);
  EXPECT_FLOAT_EQ(opening->transform()->position().z, 5 * 9.0f) << "the copy lies where its rows begin";
  EXPECT_EQ(track->GetHeight(0, 0, 4), 0.0f);
  // Level still refers to the loaded prefab, while the chunks on the track hang under a different
  // root. Placing and building them therefore does not change the prefab.
  EXPECT_EQ(track->Level, GameConstants::chosenLevel);
  EXPECT_NE(opening->gameObject()->transform()->root(), GameConstants::chosenLevel->transform()) << "chunks of a copy";
  EXPECT_TRUE(track->TierEnvironments[1]->activeSelf()) << "tier 1 shows the second environment";
  EXPECT_FALSE(track->TierEnvironments[0]->activeSelf());
}

// The scene's sound, music and analytics, made before the track so that the music has started first.
struct LevelStartScene {
  // Its length sets how long the run's music stays paused.
  Ref<engine::AudioClip> opening;
  Ref<MusicPlaylistPlayer> music;
  Ref<AnalyticsTracker> tracker;
};

// The parameter chooses how the run begins: true with a chosen level, false with none, which gives
// the first-run level.
class TrackLevelStartTest : public TrackManagerTest, public ::testing::WithParamInterface<bool> {
 protected:
  Ref<engine::AudioClip> Clip(const std::string& name, float length) {
    // The engine takes ownership of the clip and hands back a reference to the base type, so it is
    // cast to an audio clip again for the Ref.
    return Ref<engine::AudioClip>(
        dynamic_cast<engine::AudioClip*>(&engine().AdoptAsset(std::make_unique<engine::AudioClip>(name, length))));
  }
  LevelStartScene Load() {
    LevelStartScene made;
    made.opening = Clip("opening", 2.0f);
    std::vector<Ref<engine::AudioClip>> clips = {Clip("one", 30), Clip("two", 30), Clip("loopOne", 30),
                                                 Clip("loopTwo", 30)};
    // `made` is captured by reference because the callback fills it in. That needs the scene to be
    // built before Load returns, as it is: LoadTrackScene loads it at once.
    LoadTrackScene(true, ".........", [&made, clips] {
      auto sound = GameObject::Create("Sound");
      sound->AddComponent<engine::AudioSource>();
      // The list holds this one clip, so a random pick from it can only give the opening clip.
      sound->AddComponent<SoundManager>()->randomClips.push_back(made.opening);
      auto musicObject = GameObject::Create("Music");
      // Keeps the source silent until the playlist player starts it; otherwise a source playing by
      // itself could pass for the run's music.
      musicObject->AddComponent<engine::AudioSource>()->playOnAwake = false;
      made.music = musicObject->AddComponent<MusicPlaylistPlayer>();
      made.music->clipOne = clips[0];
      made.music->clipTwo = clips[1];
      made.music->loopClipOne = clips[2];
      made.music->loopClipTwo = clips[3];
      made.tracker = GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
    });
    return made;
  }
};

TEST_P(TrackLevelStartTest, TheRunsMusicStartsAfterTheOpeningClip) {
  GameConstants::chosenLevel = GetParam() ? engine::Resources::Load<LevelDescriptor>("Levels/keep_1") : Ref<LevelDescriptor>();
  LevelStartScene scene = Load();
  Ref<engine::AudioSource> source = scene.music->source;
  EXPECT_TRUE(scene.music->runMode);
  EXPECT_FALSE(source->isPlaying()) << "paused for the opening clip";
  // Runs 0.1 s past the clip's 2 s, leaving a few frames for the music to take over.
  RunFor(scene.opening->length() + 0.1f);
  ASSERT_TRUE(source->isPlaying()) << "the run's music follows the opening clip";
  EXPECT_TRUE(source->loop);
  // Either loop clip is accepted, but not clipOne or clipTwo, which are not the run's loops.
  EXPECT_TRUE(source->clip->name() == "loopOne" || source->clip->name() == "loopTwo") << source->clip->name();
  EXPECT_FLOAT_EQ(source->volume, scene.music->restVolume) << "faded in over the clip";
}

INSTANTIATE_TEST_SUITE_P(Levels, TrackLevelStartTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs in the test output by the case they cover instead
                           // of by index.
                           return info.param ? "ChosenLevel" : "FirstRunLevel";
                         });

// A plain TEST_F on the parameterised fixture, so it runs once and must not call GetParam, which
// has a value only in a TEST_P.
TEST_F(TrackLevelStartTest, AChosenLevelsStartIsReportedWithItsIdAndNumber) {
  GameConstants::chosenLevel = engine::Resources::Load<LevelDescriptor>("Levels/keep_1");
  LevelStartScene scene = Load();
  const std::string title = "Level " + std::to_string(GameConstants::chosenLevel->Number());
  // Exactly one hit, so a start reported twice fails too. The asserts on size also guard the
  // indexing that follows.
  ASSERT_EQ(scene.tracker->hits.size(), 1u);
  const AnalyticsHit& hit = scene.tracker->hits[0];
  EXPECT_EQ(hit.kind, "event");
  EXPECT_EQ(hit.category, RunAnalytics::LevelCategory);
  EXPECT_EQ(hit.action, RunAnalytics::LevelStartAction);
  EXPECT_EQ(hit.label, title);
  EXPECT_EQ(hit.value, 1);
  // The start is reported a second way, as a custom event that carries the level's id and number
  // as separate values.
  const std::vector<CustomEventRecord> sent = Analytics::Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, RunAnalytics::LevelStartAction);
  // The values are stored boxed, so each is taken out as its own type: the id as a string, the
  // number as an int.
  EXPECT_EQ(sent[0].values.At(RunAnalytics::LevelIdKey).Unbox<std::string>(), GameConstants::chosenLevel->Id());
  EXPECT_EQ(sent[0].values.At(RunAnalytics::LevelNumberKey).Unbox<int>(), GameConstants::chosenLevel->Number());
}

TEST_F(TrackManagerTest, ALevelWithoutChunksIsRefusedAndTheFirstRunShowsItsRoot) {
  Ref<LevelDescriptor> empty = GameObject::Create("empty_level")->AddComponent<LevelDescriptor>();
  empty->SetId("level_test_0");
  // This level is an object made by the test and not a prefab from the content. Without this it
  // would be destroyed with the current scene when the track scene loads, and no level would be
  // chosen any more.
  engine::Object::DontDestroyOnLoad(empty->gameObject());
  GameConstants::chosenLevel = empty;
  LoadTrackScene(true, ".........");
  Ref<TrackManager> track = TrackManager::Instance();
  EXPECT_TRUE(log().Contains("level 'level_test_0' has no chunks", engine::LogLevel::Error));
  EXPECT_EQ(track->Level, nullptr);
  // The scene's own chunk is still registered; refusing the level leaves the rest of the track in
  // place.
  EXPECT_EQ(track->Chunks.Count(), 1);
}

TEST_F(TrackManagerTest, TheFirstRunLevelShowsItsRootAndSwitchesNoEnvironment) {
  // Level mode with no level chosen is what selects the first-run level.
  GameConstants::chosenLevel = Ref<LevelDescriptor>();
  LoadTrackScene(true, "....#....");
  Ref<TrackManager> track = TrackManager::Instance();
  EXPECT_TRUE(track->FirstRunRoot->activeSelf());
  for (const auto& environment : track->TierEnvironments) EXPECT_FALSE(environment->activeSelf());
  EXPECT_EQ(track->Chunks.Count(), 1);
  // The '#' is the fifth character of the row, which is column 0, and it gives code -1. A rebuild
  // with another look would risk losing such authored cells.
  EXPECT_EQ(track->GetCellCode(0, 0, 2), -1) << "the scene chunk keeps its authored look";
}

}  // namespace
