#pragma once
// The player's saved progress: coins, a second counter, item unlocks, named counts and the best result of
// every level. Loaded from its file on first use and written back after every change.
#include <functional>
#include <string>

#include "core/progress/progress_records.h"
#include "engine/clr/collections.h"
#include "engine/clr/event.h"

class WearableItem;

class PlayerProgress {
 public:
  int coins = 0;
  int counter = 0;
  engine::List<engine::Ptr<NamedCount>> namedCounts;
  engine::List<engine::Ptr<ItemState>> itemStates;
  engine::List<engine::Ptr<LevelResult>> levelResults;

  // The loaded instance; loads on first use.
  static engine::Ptr<PlayerProgress> Instance();
  // Reads the file again into the one instance, in place, so whoever holds the instance or listens to
  // Changed keeps doing so; the handlers hear the reload.
  static void Load();
  // Counts the loads: a cache of anything read from the progress is stale once this has moved on.
  static int LoadGeneration() { return generation_; }
  static bool loaded() { return loaded_; }
  static std::string FilePath();
  static const char* FileName();

  void Save();
  int Coins() const { return coins; }
  int Counter() const { return counter; }
  void AddCoins(int amount);
  bool SpendCoins(int amount, const std::string& tag);
  void UnlockItem(const std::string& id, bool suppressSave);
  void Unlock(const std::string& id) { UnlockItem(id, false); }
  void UnlockItemState(const engine::Ptr<ItemState>& state);
  void UnlockWearable(const engine::Ref<WearableItem>& item);
  bool IsItemUnlocked(const std::string& id) const;
  void ResetItems();
  // Moves a legacy coin count from the preferences into the progress, once; a count below zero pays
  // nothing. The key is left at 0, or deleted with deleteKey (even when a load had already moved it).
  void MigrateLegacyCoins(bool deleteKey = false);
  engine::Ptr<NamedCount> FindCounter(const std::string& name) const;
  engine::Ptr<LevelResult> GetLevelResult(const std::string& levelId);
  void RecordLevelResult(const std::string& levelId, const LevelResult& result, bool suppressSave = false);

  // Raised when an item is newly unlocked and when a level result is recorded. Handlers of destroyed
  // owners are skipped.
  static engine::Event<>::Token AddChangedHandler(engine::EventOwner owner, std::function<void()> handler);
  static void RemoveChangedHandler(engine::Event<>::Token token);
  static engine::Event<>& Changed() { return changed_; }

  // Forgets the instance (tear-down between tests; a new engine starts from the file again).
  static void ResetClassWide();

 private:
  // False when there is no file.
  bool ReadFile(const std::string& path);
  // Save, telling whether the file now holds this progress.
  bool Write();
  void RaiseChanged();
  // Back to an empty progress: no coins, empty lists.
  void ClearData();

  inline static engine::Ptr<PlayerProgress> instance_;
  inline static bool loaded_ = false;
  inline static int generation_ = 0;
  inline static engine::Event<> changed_;
  // Set when the file could not be read and is still in place: saving would overwrite the player's data.
  inline static bool saveBlocked_ = false;
};
