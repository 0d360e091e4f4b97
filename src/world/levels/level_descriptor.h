#pragma once
// A chosen level: the component on a level prefab with the level's chunks in track order and its target
// time. Its id and number come from the set that lists it; its stars come from the stored best result.
#include <string>

#include "core/progress/progress_records.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "world/track/track_chunk.h"

class PlayerProgress;

class LevelDescriptor : public engine::MonoBehaviour {
  ENGINE_OBJECT(LevelDescriptor, engine::MonoBehaviour)

 public:
  // Assigned by the owning set (LevelSetAsset::AssignLevelIds); saved results are keyed by it.
  std::string id;
  // 1-based position in the set.
  int number = 1;
  // The stored result, fetched once per loaded progress: the progress's own record, so later merges show
  // through, and fetched again once progress has been reloaded.
  engine::Ptr<LevelResult> cachedResult;
  bool cachedValid = false;
  // The level's track pieces in order; the track registers a copy's chunks in this order.
  engine::List<engine::Ref<TrackChunk>> chunks;
  // Seconds; a best time below it earns a star.
  float targetTime = 60.0f;

  int Number() const { return number; }
  void SetNumber(int value) { number = value; }
  const std::string& Id() const { return id; }
  void SetId(std::string value) { id = std::move(value); }

  // The stored result (created empty in the progress when the level was never played); with an empty id,
  // a temporary record that is not stored.
  engine::Ptr<LevelResult> GetResult();
  void ClearCache();
  bool IsCompleted();
  // False while no best time is stored; otherwise best time < target time, strictly.
  bool IsUnderTargetTime();
  bool IsNoFail();
  // One star for completing, one for a best time under the target, one for never meeting a guard.
  int Stars();
  // Merges into the stored result and saves.
  void SaveResult(const LevelResult& result);

  static void Describe(engine::TypeBuilder<LevelDescriptor>& t) {
    t.Field("id", &LevelDescriptor::id)
        .Field("number", &LevelDescriptor::number)
        .Field("chunks", &LevelDescriptor::chunks)
        .Field("targetTime", &LevelDescriptor::targetTime)
        .Method("ClearCache", &LevelDescriptor::ClearCache);
  }

 private:
  // The progress load the cached record belongs to; a reload reads new records.
  int cachedGeneration_ = -1;
};
