/*
 * Lays chunks end to end on one global row axis and answers questions about a cell by finding the
 * chunk that holds its row. Awake registers the scene's own chunks, Start then adds the endless
 * run's or the chosen level's chunks behind them, and each registration extends the running sums
 * that lookups search. Height, cell-code and claim queries go from global row to chunk to local
 * row, while actor queries use the actor index. Player moves arrive as events and update the
 * chunks near the player; in the endless mode a repeating call appends further chunks.
 */
#include "world/track/track_manager.h"

#include <algorithm>

#include "core/audio/music_playlist_player.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_callback.h"
#include "core/session/run_analytics.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/levels/level_set_asset.h"
#include "world/lights/light_controller.h"
#include "world/track/track_hooks.h"

using engine::CastToInt;
using engine::GameObject;
using engine::Random;
using engine::Ref;
using engine::Vector3;

namespace {
const char* const kNoLevelSet = "TrackManager: no level set is assigned to the track";
const char* const kNoDefinition = "TrackManager: no level definition is assigned to the track; it cannot grow";
const char* const kFirstRunTitle = "Sneak to the goal!";
const std::string kLevelTitle = "Level ";
// World units per row along z: with 20 rows registered, the next chunk is placed at z = 20 x 9 =
// 180.
constexpr float kCell = 9.0f;
constexpr float kFirstAdvance = 3.0f;
constexpr float kAdvanceRate = 0.1f;

// 3 x LookAhead rows are kept ahead of the player.
constexpr int kRowsAhead = 3 * TrackManager::LookAhead;
}  // namespace

// Chunks, ChunkLengths and Actors are left out of the description: Awake empties them and fills
// them again from SceneChunks.
void TrackManager::Describe(engine::TypeBuilder<TrackManager>& t) {
  t.Field("IsLevelMode", &TrackManager::IsLevelMode)
      .Field("SceneChunks", &TrackManager::SceneChunks)
      .Field("FirstRunRoot", &TrackManager::FirstRunRoot)
      .Field("TierEnvironments", &TrackManager::TierEnvironments)
      .Field("Definition", &TrackManager::Definition)
      .Field("LevelSet", &TrackManager::LevelSet)
      .Method("StartTrack", &TrackManager::StartTrack)
      .Method("SpawnNextChunk", &TrackManager::SpawnNextChunk)
      .Method("SpawnIfNear", &TrackManager::SpawnIfNear)
      .Method("RefillAhead", &TrackManager::RefillAhead)
      .Method("RebuildAllChunks", &TrackManager::RebuildAllChunks);
}

namespace {

// The set of the definition that lists `level`; none when no set does.
Ref<LevelSetAsset> SetListing(const Ref<LevelDefinition>& definition, const Ref<LevelDescriptor>& level) {
  // Levels are compared by reference, not by id, and the first set that lists the level wins.
  if (definition == nullptr) return {};
  for (const Ref<LevelSetAsset>& set : definition->LevelSets) {
    if (set == nullptr) continue;
    for (const Ref<LevelDescriptor>& listed : set->levels)
      if (listed == level) return set;
  }
  return {};
}

}  // namespace

// --- Life-cycle ----------------------------------------------------------------------------------------

void TrackManager::Awake() {
  if (instance_ == nullptr) instance_ = Ref<TrackManager>(this);
  else engine::Object::Destroy(Ref<TrackManager>(this));
  if (LevelSet == nullptr) engine::Debug::LogError(kNoLevelSet);
  if (Definition == nullptr) engine::Debug::LogError(kNoDefinition);
  // The lists, the running sums and the cached index describe the same chunks, so they are emptied
  // together; row 0 then belongs to the first chunk registered below.
  Chunks.Clear();
  ChunkLengths.Clear();
  Actors.Clear();
  ends_.clear();
  lastFound_ = -1;
  unsettled_.clear();
  activeFirst_ = activeLast_ = 0;
  // Done in Awake so that the scene's chunks already hold the first rows when Start appends the
  // run's chunks behind them.
  for (const auto& chunk : SceneChunks) RegisterChunk(chunk);
}

void TrackManager::Start() {
  // The flag keeps a second Start from adding the handler again, which would run the activation
  // twice per move.
  if (!listening_) {
    listening_ = true;
    EventBus::Instance()->AddListener(GameEventId::PlayerMoved,
                                      GameEventCallback::Bind(this, &TrackManager::OnPlayerMoved));
  }
  // Must come before the lights are set: starting a chosen level is what fills Tier.
  StartTrack();
  const bool firstRun = IsLevelMode && GameConstants::chosenLevel == nullptr;
  if (firstRun) return;
  if (Ref<LightController> lights = LightController::Instance(); lights != nullptr)
    lights->ApplyTierPreset(IsLevelMode ? Tier : 0);
}

// --- Registry ------------------------------------------------------------------------------------------

int TrackManager::TotalLength() const {
  FindChunkIndex(0);  // resyncs the running sums when ChunkLengths was changed directly
  return ends_.empty() ? 0 : ends_.back();
}

// Appends the chunk directly behind the current end. With 30 rows registered, a chunk of length 12
// gets StartRow 30, covers rows 30 to 41, and 42 is returned. A null chunk is logged and leaves
// the total as it was.
int TrackManager::RegisterChunk(Ref<TrackChunk> chunk) {
  if (chunk == nullptr) {
    engine::Debug::LogError("TrackManager: a missing chunk cannot be registered");
    return TotalLength();
  }
  // Length and Actors are read further down, so the chunk has to be built first.
  chunk->EnsureBuilt();
  // Taken before ChunkLengths grows. A lookup between the two appends below would see unequal
  // counts and rebuild the sums with the new length included, and the push_back would then add a
  // second entry for it.
  const int total = TotalLength();
  const int index = Chunks.Count();
  chunk->StartRow = total;
  Chunks.Add(chunk);
  ChunkLengths.Add(chunk->Length);
  ends_.push_back(total + chunk->Length);
  for (const auto& actor : chunk->Actors) Actors.Add(actor);
  // Remembered until the next activation pass, because a chunk registered outside the player's
  // window belongs to no earlier window and would otherwise not be asked.
  unsettled_.push_back(index);
  return ends_.back();
}

// Lengths 10, 20 and 15 give the sums 10, 30 and 45: row 9 is in chunk 0, row 10 in chunk 1, and
// row 45 is past the end and gives -1. The sums count as stale when their number differs from that
// of ChunkLengths.
int TrackManager::FindChunkIndex(int z) const {
  if (static_cast<int>(ends_.size()) != ChunkLengths.Count()) {
    ends_.clear();
    int sum = 0;
    for (int length : ChunkLengths) ends_.push_back(sum += length);
  }
  if (ends_.empty()) return -1;
  // Lookups cluster around the movers, so the chunk of the last answer is tried first.
  const auto last = static_cast<std::size_t>(lastFound_);
  // The cached chunk holds z when z lies from the previous sum up to, but not including, its own.
  // Chunk 0 has no lower bound, which keeps negative rows in it just as the search below does.
  if (lastFound_ >= 0 && last < ends_.size() && z < ends_.at(last) && (last == 0 || z >= ends_.at(last - 1)))
    return lastFound_ < Chunks.Count() ? lastFound_ : -1;
  // The first chunk whose running sum exceeds z (a negative z gives the first chunk).
  auto it = std::upper_bound(ends_.begin(), ends_.end(), z);
  if (it == ends_.end()) return -1;
  const int index = static_cast<int>(it - ends_.begin());
  lastFound_ = index;
  return index < Chunks.Count() ? index : -1;
}

Ref<TrackChunk> TrackManager::FindChunk(int z) {
  const int index = FindChunkIndex(z);
  return index < 0 ? Ref<TrackChunk>() : Chunks[index];
}

float TrackManager::GetHeight(int x, int y, int z) {
  Ref<TrackChunk> chunk = FindChunk(z);
  if (chunk == nullptr) return PastEndHeight;
  // Chunks count rows from their own start: global row 35 in a chunk starting at 30 is local row
  // 5. A negative z reaches the first chunk as a negative local row, and the chunk decides the
  // answer.
  return chunk->GetHeight(x, y, z - chunk->StartRow);
}

float TrackManager::GetHeight(float x, float y, float z) { return GetHeight(CastToInt(x), CastToInt(y), CastToInt(z)); }

int TrackManager::GetCellCode(int x, int y, int z) {
  Ref<TrackChunk> chunk = FindChunk(z);
  if (chunk == nullptr) return PastEndCode;
  return chunk->GetCellCode(x, y, z - chunk->StartRow);
}

int TrackManager::GetCellCode(float x, float y, float z) {
  return GetCellCode(CastToInt(x), CastToInt(y), CastToInt(z));
}

int TrackManager::ClaimCollectibleCell(int x, int y, int z) {
  Ref<TrackChunk> chunk = FindChunk(z);
  if (chunk == nullptr) return 0;
  return chunk->ClaimCollectibleCell(x, y, z - chunk->StartRow);
}

int TrackManager::ClaimCollectibleCell(float x, float y, float z) {
  return ClaimCollectibleCell(CastToInt(x), CastToInt(y), CastToInt(z));
}

// --- Actors --------------------------------------------------------------------------------------------

Ref<GridActor> TrackManager::EntityAt(int x, int /*y*/, int z, bool includePlayer) {
  // The player is tested first, so it wins over an actor on the same cell. The comparison is
  // exact, so it matches only when the player's cell holds whole numbers equal to x and z.
  if (includePlayer) {
    const Vector3 cell = TrackHooks::CurrentPlayerCell();
    if (cell.x == static_cast<float>(x) && cell.z == static_cast<float>(z)) return TrackHooks::CurrentPlayer();
  }
  return Actors.FindAt(x, z);
}

Ref<GridActor> TrackManager::EntityAt(int x, int y, int z) { return EntityAt(x, y, z, false); }

Ref<GridActor> TrackManager::EntityAt(Vector3 cell) { return EntityAt(cell, false); }

Ref<GridActor> TrackManager::EntityAt(Vector3 cell, bool includePlayer) {
  return EntityAt(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z), includePlayer);
}

// From (2, 0, 5) to (5, 0, 5) n is 3 and the cells x = 2, 3, 4 are asked; toward x = 0 n is -2 and
// the cells are 2 and 1. On a diagonal the x difference decides and z stays at its starting value.
engine::List<Ref<GridActor>> TrackManager::CellsOnLine(Vector3 from, Vector3 to) {
  engine::List<Ref<GridActor>> found;
  Ref<TrackManager> track = Instance();
  if (track == nullptr) return found;
  const Vector3 d = to - from;
  Vector3 axis(1, 0, 0);
  int n = CastToInt(d.x);
  if (n == 0) {
    n = CastToInt(d.z);
    axis = Vector3(0, 0, 1);
  }
  if (n == 0) return found;
  // The step has the sign of n, so the loop's != test is reached from either side; n = 0 has
  // already returned.
  const int step = n > 0 ? 1 : -1;
  for (int i = 0; i != n; i += step) {
    const Vector3 cell = from + axis * static_cast<float>(i);
    Ref<GridActor> actor = track->EntityAt(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z), false);
    if (actor != nullptr) found.Add(actor);
  }
  return found;
}

Ref<LevelDescriptor> TrackManager::NextLevel(Ref<LevelDescriptor> current) {
  if (current == nullptr) return {};
  if (LevelSet == nullptr) {
    engine::Debug::LogError(kNoLevelSet);
    return {};
  }
  const engine::List<Ref<LevelDescriptor>>& levels = LevelSet->levels;
  // Matching is by id, so another object carrying the same id is found too. The loop stops one
  // short of the end because the last level has no successor, and an empty list is not entered.
  for (int i = 0; i < levels.Count() - 1; ++i)
    if (levels[i] != nullptr && levels[i]->Id() == current->Id()) return levels[i + 1];
  return {};
}

// --- Activation window ---------------------------------------------------------------------------------

float TrackManager::ReadPlayerRow() { return TrackHooks::CurrentPlayerCell().z; }

void TrackManager::OnPlayerMoved(GameEvent& /*event*/) { UpdateActivation(CastToInt(ReadPlayerRow())); }

// With sums 40, 80, 120, 160 and the player on row 75, the first end at or above 45 belongs to
// chunk 1, and starts up to 105 admit chunks 1 and 2, so the window is [1, 3).
void TrackManager::UpdateActivation(int playerRow) {
  // Called for its side effect: it brings the running sums up to date before they are searched
  // directly.
  FindChunkIndex(0);
  const int count = static_cast<int>(ends_.size());
  // Chunk i's window holds the row while start - L <= row <= end + L, with end = start + length; starts
  // and ends only grow along the track, so the chunks in the window form one range.
  const int first = static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), playerRow - LookAhead) - ends_.begin());
  int last = first;
  while (last < count && (last == 0 ? 0 : ends_.at(static_cast<std::size_t>(last - 1))) <= playerRow + LookAhead) ++last;
  // Chunks that were in the window, or whose state nobody has settled yet, and are not now: ask them to hide.
  auto settle = [&](int i) {
    // Chunks inside the new window are skipped here because the last loop asks them; indexes
    // outside Chunks are ignored.
    if (i < 0 || i >= Chunks.Count() || (i >= first && i < last)) return;
    if (Chunks[i] != nullptr) Chunks[i]->OnPlayerMoved(playerRow);
  };
  for (int i = activeFirst_; i < activeLast_; ++i) settle(i);
  for (int i : unsettled_) settle(i);
  unsettled_.clear();
  for (int i = first; i < last && i < Chunks.Count(); ++i)
    if (Chunks[i] != nullptr) Chunks[i]->OnPlayerMoved(playerRow);
  activeFirst_ = first;
  activeLast_ = last;
}

// --- Track building ------------------------------------------------------------------------------------

void TrackManager::StartTrack() {
  if (IsLevelMode) {
    StartLevelMode();
    return;
  }
  if (Definition == nullptr) {
    engine::Debug::LogError(kNoDefinition);
    return;
  }
  // The choice is reset before the first SpawnNextChunk, which draws from it.
  Definition->ResetChunkChoice();
  for (int i = 0; i < 5; ++i) SpawnNextChunk();
  // The first check comes after kFirstAdvance and then repeats every kAdvanceRate; each one adds
  // at most one chunk.
  InvokeRepeating(&TrackManager::SpawnIfNear, kFirstAdvance, kAdvanceRate);
}

// Ends in one of three ways: the first-run root is shown when no level is chosen, a level without
// chunks is refused, or a copy of the level is placed and registered behind the scene's chunks.
// Level and Tier are written only on the last path.
void TrackManager::StartLevelMode() {
  // All roots are switched off first, so that only the one picked further down is visible.
  if (FirstRunRoot != nullptr) FirstRunRoot->SetActive(false);
  for (const auto& environment : TierEnvironments)
    if (environment != nullptr) environment->SetActive(false);

  Ref<engine::AudioClip> clip;
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) clip = sound->RandomClip();
  if (Ref<MusicPlaylistPlayer> music = MusicPlaylistPlayer::Instance(); music != nullptr) {
    music->Pause();
    // The pause stopped whatever the player's own start began: the run's music starts after the opening
    // clip (at once without one) while its volume fades in over the clip.
    const float opening = clip != nullptr ? clip->length() : 0.0f;
    if (clip != nullptr) music->FadeIn(opening);
    music->Invoke("PlayNext", opening);
  }

  Ref<LevelDescriptor> chosen = GameConstants::chosenLevel;
  if (chosen == nullptr) {
    if (FirstRunRoot != nullptr) FirstRunRoot->SetActive(true);
    TrackHooks::ShowPopup(kFirstRunTitle, clip);
    if (Definition != nullptr) Definition->ResetChunkChoice();
    return;
  }
  if (chosen->chunks.Empty()) {
    // Caught by the content check; at run time the level is refused rather than half started.
    engine::Debug::LogError("TrackManager: level '" + chosen->Id() + "' has no chunks; it is not started");
    return;
  }
  Level = chosen;
  // The set the level was chosen from, so Next after it finds that set's next level.
  if (Ref<LevelSetAsset> set = SetListing(Definition, chosen); set != nullptr) LevelSet = set;
  const std::string title = kLevelTitle + std::to_string(chosen->Number());
  TrackHooks::ShowPopup(title, clip);
  ReportLevelStart(*chosen, title);

  if (Definition != nullptr) Definition->ResetChunkChoice();
  else engine::Debug::LogError(kNoDefinition);

  // The position uses the total before the level's chunks are registered, so the copy begins
  // exactly where the scene's chunks end.
  Ref<GameObject> copy = engine::Instantiate(chosen->gameObject(), Vector3(0, 0, static_cast<float>(TotalLength()) * kCell),
                                             engine::Quaternion::identity(), transform());
  Ref<LevelDescriptor> level = copy->GetComponent<LevelDescriptor>();
  if (level == nullptr) {
    engine::Debug::LogError("TrackManager: the level copy carries no LevelDescriptor");
    return;
  }
  // The copy's chunks are registered, not those of the chosen descriptor, since the copy is what
  // stands in the scene.
  for (const auto& chunk : level->chunks) RegisterChunk(chunk);
  Ref<TrackChunk> opening = level->chunks.Empty() ? Ref<TrackChunk>() : level->chunks[0];
  Tier = opening != nullptr ? opening->ThemeTier : 0;

  // These chunks were registered in Awake, before the level's tier was known, so they are given
  // the tier and built again.
  for (const auto& chunk : SceneChunks) {
    if (chunk == nullptr) continue;
    chunk->ThemeTier = Tier;
    chunk->BuildFromPattern();
  }
  if (FirstRunRoot != nullptr && FirstRunRoot->activeSelf()) return;
  const int environment = (Tier == 1 || Tier == 3) ? 1 : Tier == 2 ? 2 : 0;
  // A list too short for the index, or an empty entry, leaves every tier environment hidden.
  if (environment < TierEnvironments.Count() && TierEnvironments[environment] != nullptr)
    TierEnvironments[environment]->SetActive(true);
}

// The tracker is optional and skipped when absent; the custom event is sent either way.
void TrackManager::ReportLevelStart(LevelDescriptor& level, const std::string& title) {
  if (Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(RunAnalytics::LevelCategory, RunAnalytics::LevelStartAction, title, 1);
  AnalyticsValues values;
  values.Set(RunAnalytics::LevelIdKey, level.Id());
  values.Set(RunAnalytics::LevelNumberKey, level.Number());
  Analytics::CustomEvent(RunAnalytics::LevelStartAction, values);
}

// Made on first use and found by name afterwards. Attaching with false keeps the new object's
// local pose, so it sits at the manager's own origin.
Ref<engine::Transform> TrackManager::ChunkParent() {
  Ref<engine::Transform> parent = transform()->Find(ChunkParentName);
  if (parent != nullptr) return parent;
  Ref<GameObject> made = GameObject::Create(ChunkParentName);
  made->transform()->SetParent(transform(), false);
  return made->transform();
}

// Chooses, loads, places and finally registers one chunk. If the resource does not load, nothing
// is registered and the total stays, so the next call uses the same position.
void TrackManager::SpawnNextChunk() {
  if (Definition == nullptr) {
    engine::Debug::LogError(kNoDefinition);
    return;
  }
  const std::string name = Definition->NextChunk();
  const Vector3 position(0, 0, static_cast<float>(TotalLength()) * kCell);
  Ref<GameObject> prefab = engine::Resources::Load<GameObject>(name);
  if (prefab == nullptr) return;
  Ref<GameObject> copy = engine::Instantiate(prefab, position, engine::Quaternion::identity());
  // Passing true keeps the world position computed from the row total, whatever the parent's own
  // pose.
  copy->transform()->SetParent(ChunkParent(), true);
  Ref<TrackChunk> chunk = copy->GetComponent<TrackChunk>();
  if (chunk == nullptr) {
    engine::Debug::LogError("TrackManager: resource '" + name + "' is not a track chunk");
    return;
  }
  SpawnScenery(chunk, position.z, true);
  SpawnScenery(chunk, position.z, false);
  RegisterChunk(chunk);
}

// Places at most one prop beside the chunk, around its world start z. Position and scale are drawn
// before the load, so a missing resource does not shift the random values that follow.
void TrackManager::SpawnScenery(Ref<TrackChunk> chunk, float z, bool left) {
  const int r = Random::Range(0, 100);
  // The left side goes on for r from 0 to 49, the right side for r from 0 to 39.
  if (left ? r >= 50 : r > 39) return;
  const std::string name = Definition->RandomSceneryName();
  const float x = static_cast<float>(left ? Random::Range(-75, -55) : Random::Range(55, 75));
  const float y = left ? Random::Range(-30.0f, 40.0f) : Random::Range(-30.0f, -50.0f);
  const float dz = Random::Range(-20.0f, 20.0f);
  const float s = left ? Random::Range(0.5f, 2.0f) : Random::Range(1.0f, 2.0f);
  Ref<GameObject> prefab = engine::Resources::Load<GameObject>(name);
  if (prefab == nullptr) {
    engine::Debug::LogWarning("TrackManager: no scenery resource '" + name + "'");
    return;
  }
  Ref<GameObject> prop = engine::Instantiate(prefab, Vector3(x, y, z + dz), engine::Quaternion::identity());
  // Scaled before it is attached; attaching with true then preserves the world size and position.
  prop->transform()->set_localScale(Vector3(s, s, s));
  prop->transform()->SetParent(chunk->transform(), true);
}

void TrackManager::SpawnIfNear() {
  // With 200 rows registered a chunk is added once the player is past row 110, since 200 - 90 =
  // 110; on row 110 itself nothing happens.
  if (ReadPlayerRow() > static_cast<float>(TotalLength() - kRowsAhead)) SpawnNextChunk();
}

// Appends without looking at the player's distance, unlike SpawnIfNear.
void TrackManager::RefillAhead() {
  const int count = GameConstants::tierZeroChunks + GameConstants::tierOneChunks + 5;
  for (int i = 0; i < count; ++i) SpawnNextChunk();
}

// Walks the child objects instead of Chunks, so it also reaches chunks that were never registered;
// true includes inactive ones.
void TrackManager::RebuildAllChunks() {
  for (const auto& chunk : GetComponentsInChildren<TrackChunk>(true))
    if (chunk != nullptr) chunk->BuildFromPattern();
}
