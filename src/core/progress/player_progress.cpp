/*
 * Holds the player's progress in one shared object, filled from a file on first access and written
 * back whole after changes. Loading settles which state play starts from: the file's contents, or
 * empty progress when the file is missing, damaged or unreadable, with legacy coins added once the
 * read is settled. The coin, item and level methods change memory first, then save, then tell
 * listeners, so a handler sees the new values. A class-wide block flag stops every write while an
 * unread file must stay untouched.
 */
#include "core/progress/player_progress.h"

#include "core/constants/preference_key.h"
#include "core/events/event_bus.h"
#include "core/progress/wearable_item.h"
#include "core/util/saturating.h"
#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "engine/loop/application.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"

using engine::Debug;
using engine::Ptr;

namespace {

constexpr const char* kFileName = "progress.dat";
// Written into the file when legacy coins are added, so a crash before the preferences are cleared
// cannot add them a second time.
constexpr const char* kLegacyMarker = "legacy-coins-migrated";

void RaiseCoins(engine::Ptr<ParamTable> table) {
  if (auto bus = EventBus::Instance(); bus != nullptr) bus->Raise(GameEventId::CoinsChanged, std::move(table));
}

}  // namespace

std::string PlayerProgress::FilePath() {
  return engine::PathCombine(engine::Application::persistentDataPath(), kFileName);
}

const char* PlayerProgress::FileName() { return kFileName; }

// While loaded_ is false each call loads again, so after a read error on first use the caller gets
// an empty instance and the next call retries.
Ptr<PlayerProgress> PlayerProgress::Instance() {
  if (loaded_ && instance_) return instance_;
  Load();
  return instance_;
}

void PlayerProgress::Load() {
  if (instance_)
    instance_->ClearData();
  else
    instance_ = engine::MakePlain<PlayerProgress>();
  // Moves on even when the read below fails, because the instance has been emptied by then and
  // cached values no longer match it.
  ++generation_;
  saveBlocked_ = false;
  const std::string path = FilePath();
  bool haveFile = false;
  try {
    haveFile = instance_->ReadFile(path);
  } catch (const engine::IOException& e) {
    // A permission or disk error says nothing about the file: leave it, write nothing over it, and let the
    // next access try again.
    Debug::LogError("[PlayerProgress] could not read the progress file, so progress will not be saved: " +
                    engine::DescribeException(e));
    instance_->ClearData();
    saveBlocked_ = true;
    return;
  } catch (const std::exception& e) {
    // The damaged file is kept aside, never overwritten; play goes on with fresh progress.
    Debug::LogError("[PlayerProgress] could not read the progress file: " + engine::DescribeException(e));
    instance_->ClearData();
    try {
      // Once the bad file is aside, haveFile is still false, so the branch below writes fresh
      // progress in its place. If this throws, the block flag makes that save a logged no-op.
      engine::KeepAside(path, engine::DescribeException(e));
    } catch (const std::exception& aside) {
      Debug::LogError("[PlayerProgress] could not keep the bad file aside, so progress will not be saved: " +
                      engine::DescribeException(aside));
      saveBlocked_ = true;
    }
  }
  if (!haveFile) {
    if (engine::PlayerPrefs::GetInt(PreferenceKey::HasSaveFile, 0) == 1)
      Debug::LogWarning("[PlayerProgress] the progress file is missing: " + path);
    instance_->Save();
  }
  // Needs the file's named counts in place, since the marker among them tells whether the coins
  // were already added.
  instance_->MigrateLegacyCoins();
  // Set before the handlers run: a handler calling Instance() would otherwise start another load
  // from inside this one.
  loaded_ = true;
  if (!changed_.Empty()) changed_.Invoke();
}

bool PlayerProgress::ReadFile(const std::string& path) {
  auto bytes = engine::ReadFileBytes(path);
  if (!bytes) return false;
  // Parsing finishes before any field is assigned, so a malformed file throws with the fields as
  // they were.
  Ptr<PlayerProgressData> data = ReadProgressFile(*bytes);
  coins = data->coins;
  counter = data->counter;
  namedCounts.Clear();
  namedCounts = data->namedCounts;
  itemStates = data->itemStates;
  levelResults = data->levelResults;
  return true;
}

void PlayerProgress::ClearData() {
  coins = 0;
  counter = 0;
  namedCounts = engine::List<engine::Ptr<NamedCount>>();
  itemStates = engine::List<engine::Ptr<ItemState>>();
  levelResults = engine::List<engine::Ptr<LevelResult>>();
}

// The order is memory, file, preferences. With 50 coins and a legacy 120, the file gets 170 coins
// and a marker counting 120, then the preference drops to 0. After a crash between the two, the
// next start finds the marker, skips the addition and only clears the preference.
void PlayerProgress::MigrateLegacyCoins(bool deleteKey) {
  const int amount = engine::PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, 0);
  if (amount == 0) {
    // A stored 0 and an absent key both read as 0, so HasKey tells them apart.
    if (deleteKey && engine::PlayerPrefs::HasKey(PreferenceKey::LegacyCoins))
      engine::PlayerPrefs::DeleteKey(PreferenceKey::LegacyCoins);
    return;
  }
  if (amount > 0 && !FindCounter(kLegacyMarker)) {
    coins = SaturatingAdd(coins, amount);
    namedCounts.Add(engine::MakePlain<NamedCount>(NamedCount{std::string(kLegacyMarker), amount}));
    // Until the file holds them, the preference is the only record of these coins: keep it for the next
    // start to migrate again.
    if (!Write()) return;
  }
  engine::PlayerPrefs::SetInt(PreferenceKey::LegacyCoinsMigrated, amount);
  engine::PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, 0);
  if (deleteKey) engine::PlayerPrefs::DeleteKey(PreferenceKey::LegacyCoins);
}

void PlayerProgress::Save() { Write(); }

bool PlayerProgress::Write() {
  if (saveBlocked_) {
    Debug::LogError("[PlayerProgress] not saving: the progress file could not be read and is left as it is");
    return false;
  }
  PlayerProgressData data;
  data.coins = coins;
  data.counter = counter;
  for (const auto& c : namedCounts) data.namedCounts.Add(c);
  for (const auto& s : itemStates) data.itemStates.Add(s);
  for (const auto& r : levelResults) data.levelResults.Add(r);
  try {
    engine::WriteFileAtomic(FilePath(), WriteProgressFile(data));
  } catch (const std::exception& e) {
    Debug::LogError("[PlayerProgress] could not save progress: " + engine::DescribeException(e));
    return false;
  }
  // Set only after a successful write, which lets Load warn about a file that has gone missing but
  // stay quiet on a first start.
  engine::PlayerPrefs::SetInt(PreferenceKey::HasSaveFile, 1);
  return true;
}

// Zero and negative amounts return without a save or an event. A failed save is only logged: the
// coins stay in memory and the event still goes out.
void PlayerProgress::AddCoins(int amount) {
  if (amount <= 0) return;
  coins = SaturatingAdd(coins, amount);
  Save();
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::Amount, amount);
  table->Set(EventKeys::Total, coins);
  RaiseCoins(table);
}

// Spending 30 of 100 leaves 70 and raises Spent 30, Total 70. An amount of 0 passes both checks,
// so it saves and raises too.
bool PlayerProgress::SpendCoins(int amount, const std::string& tag) {
  if (amount < 0) {
    Debug::LogError("[PlayerProgress] refused to spend a negative amount: " + std::to_string(amount));
    return false;
  }
  if (coins < amount) {
    Debug::LogError("[PlayerProgress] cannot spend " + std::to_string(amount) + " coins, the balance is " +
                    std::to_string(coins));
    return false;
  }
  coins -= amount;
  Save();
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::Spent, amount);
  table->Set(EventKeys::Tag, tag);
  table->Set(EventKeys::Total, coins);
  RaiseCoins(table);
  return true;
}

void PlayerProgress::UnlockItem(const std::string& rawId, bool suppressSave) {
  // Ids are stored in lower case and looked up the same way, so "Red_Hat" and "red_hat" share one
  // entry.
  const std::string id = engine::ToLowerInvariant(rawId);
  for (const auto& s : itemStates)
    if (s && s->id == id) return;
  itemStates.Add(engine::MakePlain<ItemState>(ItemState{id, true}));
  // A caller that suppresses the save must save later itself; the change event is raised either
  // way.
  if (!suppressSave) Save();
  RaiseChanged();
}

void PlayerProgress::UnlockItemState(const Ptr<ItemState>& state) {
  if (!state || !state->id || state->id->empty()) {
    Debug::LogWarning("[PlayerProgress] an item state without an id cannot be unlocked");
    return;
  }
  UnlockItem(*state->id, false);
}

void PlayerProgress::UnlockWearable(const engine::Ref<WearableItem>& item) {
  const std::string id = item->Id();
  if (id.empty()) {
    Debug::LogWarning("[PlayerProgress] a wearable item without an id cannot be unlocked");
    return;
  }
  UnlockItem(id, false);
}

bool PlayerProgress::IsItemUnlocked(const std::string& rawId) const {
  const std::string id = engine::ToLowerInvariant(rawId);
  for (const auto& s : itemStates)
    if (s && s->id == id) return s->unlocked;
  return false;
}

void PlayerProgress::ResetItems() {
  itemStates.Clear();
  Save();
}

// Returns the listed object itself, so changing it changes the progress.
Ptr<NamedCount> PlayerProgress::FindCounter(const std::string& name) const {
  const std::string wanted = engine::ToLowerInvariant(name);
  for (const auto& c : namedCounts)
    if (c && c->name && engine::ToLowerInvariant(*c->name) == wanted) return c;
  return Ptr<NamedCount>();
}

Ptr<LevelResult> PlayerProgress::GetLevelResult(const std::string& levelId) {
  if (levelId.empty()) {
    // An empty id gets a detached record that never joins the list, so whatever is written to it
    // is not saved.
    auto fresh = engine::MakePlain<LevelResult>();
    fresh->levelId = levelId;
    return fresh;
  }
  for (const auto& r : levelResults)
    if (r && r->levelId == levelId) return r;
  auto made = engine::MakePlain<LevelResult>();
  made->levelId = levelId;
  // Even a plain lookup adds an entry for an unknown level; it reaches the file with the next
  // save.
  levelResults.Add(made);
  return made;
}

// Merges into the stored record so that results only improve: flags are set but never cleared, and
// the time only falls. Against a stored 42.5, a 40 replaces it and a 45 does not; against -1, any
// positive time is taken.
void PlayerProgress::RecordLevelResult(const std::string& levelId, const LevelResult& result, bool suppressSave) {
  Ptr<LevelResult> stored = GetLevelResult(levelId);
  if (result.completed) stored->completed = true;
  if (result.noFail) stored->noFail = true;
  // A time of zero or less is no time: a level finished before its run started must not win a best time.
  if (result.bestTime > 0 && (stored->bestTime == -1 || result.bestTime < stored->bestTime))
    stored->bestTime = result.bestTime;
  if (!suppressSave) Save();
  RaiseChanged();
}

void PlayerProgress::RaiseChanged() {
  if (!changed_.Empty()) changed_.Invoke();
}

engine::Event<>::Token PlayerProgress::AddChangedHandler(engine::EventOwner owner, std::function<void()> handler) {
  return changed_.Add(std::move(owner), std::move(handler));
}

void PlayerProgress::RemoveChangedHandler(engine::Event<>::Token token) { changed_.Remove(token); }

void PlayerProgress::ResetClassWide() {
  instance_ = Ptr<PlayerProgress>();
  // Advanced rather than zeroed, so a cache built before the reset cannot match a later load.
  ++generation_;
  loaded_ = false;
  changed_.Clear();
  saveBlocked_ = false;
}
