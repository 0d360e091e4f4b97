/*
 * Loads the authored track assets into a library of its own and gathers each fault as a
 * ContentIssue, going on after a bad asset so one run reports as much as it can. Run goes from
 * resources and player prefabs to the level definition, the track prefab and last the level sets.
 * Those later steps all pass their chunks to CheckChunk, which remembers them by instance, so a
 * chunk used in several places is reported once, under the place that reached it first. CheckTrack
 * has to come before CheckSets, because the sceneGate_ it sets decides whether a level needs a
 * start gate of its own.
 */
#include "run/checks/track_content_check.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/scene/content_library.h"
#include "run/checks/track_content_check_actors.h"
#include "run/checks/track_content_check_first_run.h"
#include "run/checks/track_content_check_pickers.h"
#include "world/levels/level_catalog_asset.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/levels/level_set_asset.h"
#include "world/spawning/spawn_table.h"
#include "world/track/chunk_text.h"
#include "world/track/track_chunk.h"
#include "world/track/track_manager.h"

using engine::ContentIssue;
using engine::ContentLibrary;
using engine::Ref;
using track_check::CellTable;

namespace {

// The columns a seam row must leave walkable for each known profile; other profiles are not checked.
std::optional<std::pair<int, int>> SeamColumns(int profile) {
  // Both ends count: profile 1 needs columns 3, 4 and 5 open. For a profile not listed the caller
  // gets nothing back and skips the seam.
  switch (profile) {
    case 0: return std::make_pair(0, 8);
    case 1: return std::make_pair(3, 5);
    case 2: return std::make_pair(0, 2);
    default: return std::nullopt;
  }
}

// Pattern values a player can stand on, when no blocking block sits on the cell.
bool Walkable(int value) { return value == 0 || value == 2 || value == 3; }

std::string TierText(int tier) { return "tier " + std::to_string(tier); }

// Good for one Run, which moves the issues out. The library and the chunk cache live as long as
// the checker, so the table pointers CheckChunk returns hold for the whole check.
class Checker {
 public:
  // Clip references resolve through the audio manifest; its own faults are the generic check's to report.
  explicit Checker(const std::string& dir) : dir_(dir), library_(dir, engine::TypeRegistry::Global()) {
    library_.ReadAudioManifest();
  }
  ~Checker() { library_.DestroyAll(); }

  std::vector<ContentIssue> Run() {
    CheckResources();
    CheckPlayerPickers();
    track_check::CheckFirstRunTiles(dir_, library_, issues_);
    // Null when the asset is missing, fails to load or has another type. The steps that need it
    // are then skipped and the others still run.
    Ref<LevelDefinition> definition = LoadAsset<LevelDefinition>(TrackContentCheck::DefinitionPath);
    if (definition != nullptr) CheckDefinition(definition);
    // Sets sceneGate_, which CheckLevel reads, so it must stay ahead of CheckSets.
    CheckTrack();
    Ref<LevelCatalogAsset> catalog = LoadAsset<LevelCatalogAsset>(TrackContentCheck::CatalogPath);
    std::vector<std::pair<Ref<LevelSetAsset>, std::string>> sets;
    // Keeps each set once, under the first file that lists it; the catalogue goes first, so it
    // wins over the definition. A set kept twice would be reported by CheckSets as sharing its id
    // with itself.
    auto addSet = [&](const Ref<LevelSetAsset>& set, const std::string& from) {
      for (const auto& known : sets)
        if (known.first == set) return;
      sets.emplace_back(set, from);
    };
    if (catalog != nullptr) {
      const std::string file = ContentLibrary::AssetFile(TrackContentCheck::CatalogPath);
      if (catalog->sets.Empty()) issues_.push_back({file, "", "sets", "the catalogue lists no level set"});
      for (int i = 0; i < catalog->sets.Count(); ++i) {
        if (catalog->sets[i] == nullptr) issues_.push_back({file, "", "sets[" + std::to_string(i) + "]", "missing level set"});
        else addSet(catalog->sets[i], file);
      }
    }
    // Null entries are passed over here without an issue, unlike those in the catalogue.
    if (definition != nullptr)
      for (const auto& set : definition->LevelSets)
        if (set != nullptr) addSet(set, ContentLibrary::AssetFile(TrackContentCheck::DefinitionPath));
    CheckSets(sets);
    // A member is not moved by a plain return, so the explicit move saves copying the list.
    return std::move(issues_);
  }

 private:
  // Returns the asset as a T, or null. A missing asset and a loaded one of the wrong type each add
  // an issue; one in any other state without a usable object gives null silently.
  template <class T>
  Ref<T> LoadAsset(const std::string& path) {
    const ContentLibrary::Entry& entry = library_.Load(path);
    const std::string file = ContentLibrary::AssetFile(path);
    if (entry.state == ContentLibrary::State::Missing) {
      issues_.push_back({file, "", "", "missing: the track needs this " + T::StaticType().name});
      return {};
    }
    Ref<T> asset = entry.object.As<T>();
    if (asset == nullptr && entry.state == ContentLibrary::State::Ready)
      issues_.push_back({file, "", "type", "expected a " + T::StaticType().name});
    return asset;
  }

  // A listed name that does not load as a prefab is skipped here without an issue.
  void CheckPlayerPickers() {
    for (const std::string& name : track_check::PlayerPrefabs) {
      const ContentLibrary::Entry& entry = library_.Load(name);
      if (entry.isPrefab)
        track_check::CheckPickers(entry.object.As<engine::GameObject>(), {ContentLibrary::PrefabFile(name), ""}, issues_);
    }
  }

  // Collects the names first, then loads each one. A scenery base gives its plain name plus one
  // name per tier suffix, so a base with three suffixes adds four names. Repeated names are not
  // removed and would be reported again.
  void CheckResources() {
    std::vector<std::string> names = TrackChunk::ResourceNames();
    for (const std::string& name : SpawnTable::ResourceNames()) names.push_back(name);
    for (const std::string& base : LevelDefinition::SceneryBaseNames) {
      names.push_back(LevelDefinition::SceneryPrefix + base);
      for (const std::string& suffix : LevelDefinition::SceneryTierSuffixes)
        names.push_back(LevelDefinition::SceneryPrefix + base + suffix);
    }
    for (const std::string& name : names) {
      const ContentLibrary::Entry& entry = library_.Load(name);
      // An entry that exists but is not a prefab gets the same message as a missing one.
      if (entry.state == ContentLibrary::State::Missing || !entry.isPrefab)
        issues_.push_back({ContentLibrary::PrefabFile(name), "", "", "missing: chunk building and track spawning load it"});
    }
  }

  // The chunk's text, seams, guards and gates; `file` and `path` say where it was authored. The chunk's
  // cell table, or none when its text does not build one.
  const CellTable* CheckChunk(const Ref<TrackChunk>& chunk, const std::string& file, const std::string& path) {
    // A second visit returns the stored result and adds no issues. Zero rows marks a chunk whose
    // text was bad, which callers see as null.
    if (const auto known = checkedChunks_.find(chunk.InstanceId()); known != checkedChunks_.end())
      return known->second.rows > 0 ? &known->second : nullptr;
    // The slot is made before the text is read, so a chunk that fails below is remembered too. Map
    // elements do not move when others are added, so this reference and the returned pointer stay
    // valid.
    CellTable& cells = checkedChunks_[chunk.InstanceId()];
    if (chunk->patternText.Empty()) {
      issues_.push_back({file, path, "patternText", "the chunk has no pattern"});
      return nullptr;
    }
    const ChunkLayout layout = ChunkText::Parse(chunk->patternText);
    if (!layout.ok()) {
      issues_.push_back({file, path, "patternText", layout.error});
      return nullptr;
    }
    // Block marks are kept apart from the pattern values: a cell of value 0 passes Walkable, yet a
    // mark of kind -1 or -2 on it still closes the seam. Marks of other kinds do not.
    std::set<std::pair<int, int>> blocked;
    for (const ChunkMark& mark : layout.marks)
      if (mark.kind == ChunkMarkKind::Block && (mark.blockKind == -1 || mark.blockKind == -2))
        blocked.insert({mark.column, mark.row});
    // Stops at the first closed column, so a seam gives at most one issue. With profile 1 and
    // value 4 at column 4, column 3 passes, column 4 is reported and column 5 is not looked at.
    auto checkSeam = [&](int profile, int row, const char* field, const char* side) {
      const auto columns = SeamColumns(profile);
      if (!columns) return;
      for (int c = columns->first; c <= columns->second; ++c) {
        const int value = layout.columns.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(row));
        if (!Walkable(value) || blocked.count({c, row})) {
          issues_.push_back({file, path, field, std::string("the ") + side + " row (row " + std::to_string(row) +
                                                     ") is not open at column " + std::to_string(c) + " as profile " +
                                                     std::to_string(profile) + " needs"});
          return;
        }
      }
    };
    checkSeam(chunk->EntryProfile, 0, "EntryProfile", "entry");
    checkSeam(chunk->ExitProfile, layout.rows - 1, "ExitProfile", "exit");
    // Assigns through the reference, so this fills the cache slot. It must come before
    // CheckActors, which reads the table; a bad seam does not prevent it.
    cells = track_check::BuildCellTable(chunk->patternText);
    track_check::CheckActors(chunk, cells, {file, path}, issues_);
    track_check::CheckPickers(chunk->gameObject(), {file, path}, issues_);
    return &cells;
  }

  // The chunks both play scenes place before the rest of the track: one of them must hold the gate that
  // starts an endless run, and when one does, every level is entered through it too.
  void CheckTrack() {
    const ContentLibrary::Entry& entry = library_.Load(TrackContentCheck::TrackPath);
    const std::string file = ContentLibrary::PrefabFile(TrackContentCheck::TrackPath);
    Ref<engine::GameObject> root = entry.isPrefab ? entry.object.As<engine::GameObject>() : Ref<engine::GameObject>();
    Ref<TrackManager> track = root != nullptr ? root->GetComponent<TrackManager>() : Ref<TrackManager>();
    // Reached when the prefab is missing, is no prefab or has no TrackManager. sceneGate_ then
    // stays false, so each level must bring its own gate.
    if (track == nullptr) {
      // A prefab that does not load is the generic check's to report.
      if (entry.state != ContentLibrary::State::Failed)
        issues_.push_back(
            {file, "", "", "missing: the play scenes place the track from this prefab with a TrackManager"});
      return;
    }
    // The loop goes on after a gate is found, so the remaining scene chunks are checked as well. A
    // chunk with unreadable text gives no table and cannot count as holding a gate.
    for (const auto& chunk : track->SceneChunks) {
      if (chunk == nullptr) continue;
      const CellTable* cells = CheckChunk(chunk, file, root->name() + "/" + chunk->gameObject()->name());
      if (cells != nullptr && track_check::HoldsStartGate(chunk, *cells)) sceneGate_ = true;
    }
    if (!sceneGate_)
      issues_.push_back({file, root->name(), "SceneChunks",
                         "no scene chunk holds a start gate the player cannot walk around, so an endless run never "
                         "starts"});
  }

  // The prefab at prefix + the chunk's name must be this very chunk, or the chooser's path loads another.
  void CheckPath(const Ref<TrackChunk>& chunk, const std::string& prefix, const std::string& field) {
    const std::string path = prefix + chunk->gameObject()->name();
    const ContentLibrary::Entry& entry = library_.Load(path);
    // Compares the objects themselves, so another prefab that merely has the right name does not
    // pass.
    if (entry.object != chunk->gameObject())
      issues_.push_back({ContentLibrary::AssetFile(TrackContentCheck::DefinitionPath), "", field,
                         "chunk '" + chunk->gameObject()->name() + "' is chosen as '" + path +
                             "', which names no such prefab (name the prefab file after its root object)"});
    // The chunk is checked even when its path is wrong. An entry without a file falls back to the
    // file name the path would have.
    CheckChunk(chunk, entry.file.empty() ? ContentLibrary::PrefabFile(path) : entry.file, chunk->gameObject()->name());
  }

  void CheckDefinition(const Ref<LevelDefinition>& definition) {
    const std::string file = ContentLibrary::AssetFile(TrackContentCheck::DefinitionPath);
    // Counts tiers rather than list entries, so a short list is caught: with two special chunks,
    // tiers 2 and 3 are reported as missing.
    for (int tier = 0; tier < LevelDefinition::TierCount; ++tier) {
      Ref<TrackChunk> special = tier < definition->SpecialChunks.Count() ? definition->SpecialChunks[tier] : Ref<TrackChunk>();
      if (special == nullptr)
        issues_.push_back({file, "", "SpecialChunks", "missing special chunk for " + TierText(tier)});
      else CheckPath(special, LevelDefinition::SpecialPrefix, "SpecialChunks");
    }
    const Ref<TrackChunk> milestones[] = {definition->FirstMilestoneChunk, definition->SecondMilestoneChunk,
                                          definition->ThirdMilestoneChunk};
    // Milestones are optional, so a null one is no issue.
    for (const auto& milestone : milestones)
      if (milestone != nullptr) CheckPath(milestone, LevelDefinition::SpecialPrefix, "milestone");

    std::array<std::vector<Ref<TrackChunk>>, LevelDefinition::TierCount> pools;
    for (int i = 0; i < definition->AllChunks.Count(); ++i) {
      Ref<TrackChunk> chunk = definition->AllChunks[i];
      const std::string field = "AllChunks[" + std::to_string(i) + "]";
      if (chunk == nullptr) {
        issues_.push_back({file, "", field, "missing chunk"});
        continue;
      }
      const int tier = static_cast<int>(chunk->Tier);
      // Skipping here also keeps a bad tier away from pools.at, which would throw.
      if (tier < 0 || tier >= LevelDefinition::TierCount) {
        issues_.push_back({file, "", field, "chunk '" + chunk->gameObject()->name() + "' has tier " +
                                                std::to_string(tier) + ", outside 0..3, and is never chosen"});
        continue;
      }
      CheckPath(chunk, LevelDefinition::RegularPrefix, field);
      pools.at(static_cast<std::size_t>(tier)).push_back(chunk);
    }
    CheckProfiles(definition, pools);
  }

  // Walks the chooser's reachable states tier by tier: the exit profiles a tier can be entered with (the
  // milestone that opens it, or the exits of the tier before), and every exit its own choices lead to.
  void CheckProfiles(const Ref<LevelDefinition>& definition,
                     const std::array<std::vector<Ref<TrackChunk>>, LevelDefinition::TierCount>& pools) {
    const std::string file = ContentLibrary::AssetFile(TrackContentCheck::DefinitionPath);
    // Stands for the state before the first choice. It must differ from any real exit profile,
    // since both share the same sets.
    constexpr int kNone = -1000;  // no chunk chosen yet
    std::set<int> previous{kNone};
    // Indexed by tier: none for tier 0, the first milestone for tier 1, the second for tier 2.
    // Tier 3 has no entry, hence the bound in the test below.
    const Ref<TrackChunk> opening[] = {Ref<TrackChunk>(), definition->FirstMilestoneChunk,
                                       definition->SecondMilestoneChunk};
    for (int tier = 0; tier < LevelDefinition::TierCount; ++tier) {
      std::set<int> seeds = previous;
      // For tiers 1 and 2 a milestone replaces the exits carried over, as the tier is then entered
      // through it alone.
      if (tier < 3 && opening[tier] != nullptr) seeds = {opening[tier]->ExitProfile};
      // In tier 3 the milestone's exit is added to those carried over, so both ways in are
      // followed.
      if (tier == 3 && definition->ThirdMilestoneChunk != nullptr) seeds.insert(definition->ThirdMilestoneChunk->ExitProfile);
      std::set<int> reached = seeds;
      std::vector<int> work(seeds.begin(), seeds.end());
      std::set<std::pair<int, int>> reported;
      // A profile enters the work list only when it is new to reached, so each is handled once and
      // the loop ends.
      while (!work.empty()) {
        const int e = work.back();
        work.pop_back();
        std::vector<std::pair<int, int>> wanted;
        // The entry and exit pairs asked for after exit profile e. From the start or 0 they are 0
        // to 0 and 0 to 1, from 1 they are 1 to 0 and 1 to 1, and any other profile must lead back
        // to 0. If tier 0 has a 0 to 1 chunk, profile 1 is reached and its two pairs are then
        // required as well.
        if (e == kNone || e == 0) wanted = {{0, 0}, {0, 1}};
        else if (e == 1) wanted = {{1, 0}, {1, 1}};
        else wanted = {{e, 0}};
        for (const auto& want : wanted) {
          bool any = false;
          for (const auto& chunk : pools.at(static_cast<std::size_t>(tier))) {
            if (chunk->EntryProfile != want.first || chunk->ExitProfile != want.second) continue;
            any = true;
            if (reached.insert(chunk->ExitProfile).second) work.push_back(chunk->ExitProfile);
          }
          // The start and profile 0 want the same pairs, so a gap is reported once per tier,
          // naming the state that met it first.
          if (!any && reported.insert(want).second)
            issues_.push_back({file, "", "AllChunks",
                               TierText(tier) + " has no chunk entering with profile " + std::to_string(want.first) +
                                   " and leaving with profile " + std::to_string(want.second) + ", which the chooser " +
                                   (e == kNone ? "asks for first" : "asks for after exit profile " + std::to_string(e))});
        }
      }
      // The seeds stay in the result, so a profile the tier was entered with carries on to the
      // next. The start marker is dropped, and if nothing else is left, as when tier 0 has no
      // fitting chunk, profile 0 lets the later tiers still be checked.
      previous = reached;
      previous.erase(kNone);
      if (previous.empty()) previous = {0};
    }
  }

  void CheckSets(const std::vector<std::pair<Ref<LevelSetAsset>, std::string>>& sets) {
    // Maps each set id to the file that used it first. A failed emplace leaves that file in place
    // for the message, and empty ids never get in, so two blank ones are not called duplicates.
    std::map<std::string, std::string> setIds;
    for (const auto& [set, from] : sets) {
      const std::string file = SetFile(set, from);
      if (set->setId.empty()) issues_.push_back({file, "", "setId", "a level set needs a set id (its levels' ids come from it)"});
      else if (!setIds.emplace(set->setId, file).second)
        issues_.push_back({file, "", "setId", "set id '" + set->setId + "' is also used by " + setIds[set->setId]});
      if (set->requiredStars < 0) issues_.push_back({file, "", "requiredStars", "must not be negative"});
      if (set->levels.Empty()) issues_.push_back({file, "", "levels", "the set has no levels"});
      for (int i = 0; i < set->levels.Count(); ++i) {
        const std::string field = "levels[" + std::to_string(i) + "]";
        Ref<LevelDescriptor> level = set->levels[i];
        if (level == nullptr) {
          issues_.push_back({file, "", field, "missing level (a level prefab with a LevelDescriptor)"});
          continue;
        }
        CheckLevel(level, file, field);
      }
    }
  }

  // The set's own file when it lives in one of the usual folders, else the file that lists it.
  std::string SetFile(const Ref<LevelSetAsset>& set, const std::string& from) {
    for (const std::string folder : {"Levels/Sets/", "Levels/"}) {
      const ContentLibrary::Entry& entry = library_.Load(folder + set->name());
      // A different asset of the same name does not match, so the search goes on to the next
      // folder.
      if (entry.object == set) return entry.file;
    }
    return from;
  }

  void CheckLevel(const Ref<LevelDescriptor>& level, const std::string& setFile, const std::string& field) {
    const std::string name = level->gameObject()->name();
    if (level->targetTime <= 0) issues_.push_back({setFile, name, field, "the level's target time must be above 0"});
    // Returns early, so an empty level is not also reported for having no guard and no gate.
    if (level->chunks.Empty()) {
      issues_.push_back({setFile, name, field, "level '" + name + "' has no chunks and cannot be played"});
      return;
    }
    int guards = 0;
    // A gate in the track's scene chunks serves every level, so the level's own first chunk
    // matters only without one.
    bool gated = sceneGate_;
    for (int c = 0; c < level->chunks.Count(); ++c) {
      Ref<TrackChunk> chunk = level->chunks[c];
      if (chunk == nullptr) {
        issues_.push_back({setFile, name, "chunks[" + std::to_string(c) + "]", "missing chunk"});
        continue;
      }
      const CellTable* cells = CheckChunk(chunk, setFile, name + "/" + chunk->gameObject()->name());
      // Guards are counted even when the chunk's text is bad, so a broken pattern does not add a
      // false report of a level without guards.
      guards += track_check::GuardCount(chunk);
      // Only index 0 counts. If that entry is null, a gate in chunks[1] does not take its place.
      if (c == 0 && cells != nullptr && track_check::HoldsStartGate(chunk, *cells)) gated = true;
    }
    if (guards == 0) issues_.push_back({setFile, name, field, "level '" + name + "' has no guard to sneak past"});
    if (!gated)
      issues_.push_back({setFile, name, field,
                         "level '" + name + "' has no start gate: neither the track's scene chunks nor its first "
                         "chunk hold one the player cannot walk around, so its run never starts"});
  }

  std::string dir_;
  ContentLibrary library_;
  std::vector<ContentIssue> issues_;
  // Every chunk checked so far, by instance, with its cell table (no rows when its text is bad).
  std::map<int, CellTable> checkedChunks_;
  // A scene chunk of the track holds a start gate.
  bool sceneGate_ = false;
};

}  // namespace

std::vector<ContentIssue> TrackContentCheck::Run(const std::string& dir) {
  // Declared before the checker, so it is destroyed after it: the checker's destructor still has
  // an engine while it destroys the loaded objects. With an engine already running this stays
  // empty.
  std::unique_ptr<engine::Engine> scratch;
  if (!engine::Engine::HasCurrent()) scratch = std::make_unique<engine::Engine>();
  Checker checker(dir);
  return checker.Run();
}
