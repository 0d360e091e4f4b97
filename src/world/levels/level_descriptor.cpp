/*
 * Derives a level's completion, time and no-fail stars from its stored result. Each query goes
 * through GetResult, which keeps the progress's record until the load generation changes or
 * ClearCache runs. SaveResult writes through PlayerProgress and leaves the cached pointer alone.
 */
#include "world/levels/level_descriptor.h"

#include "core/progress/player_progress.h"
#include "engine/clr/log.h"

using engine::Ptr;

Ptr<LevelResult> LevelDescriptor::GetResult() {
  Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  // A null result is never served from the cache, so a failed lookup is repeated on the next call.
  if (cachedValid && cachedResult && cachedGeneration_ == PlayerProgress::LoadGeneration()) return cachedResult;
  if (id.empty()) engine::Debug::LogError("LevelDescriptor: a level without an id has no stored result");
  cachedResult = progress->GetLevelResult(id);
  cachedGeneration_ = PlayerProgress::LoadGeneration();
  cachedValid = true;
  if (!cachedResult) engine::Debug::LogError("LevelDescriptor: no result for level '" + id + "'");
  return cachedResult;
}

void LevelDescriptor::ClearCache() {
  cachedResult = Ptr<LevelResult>();
  cachedGeneration_ = -1;
  cachedValid = false;
}

bool LevelDescriptor::IsCompleted() {
  Ptr<LevelResult> result = GetResult();
  return result && result->completed;
}

bool LevelDescriptor::IsNoFail() {
  Ptr<LevelResult> result = GetResult();
  return result && result->noFail;
}

bool LevelDescriptor::IsUnderTargetTime() {
  Ptr<LevelResult> result = GetResult();
  // -1 marks a missing best time; without this test it would count as faster than the target.
  if (!result || result->bestTime == -1.0f) return false;
  return result->bestTime < targetTime;
}

int LevelDescriptor::Stars() {
  const bool completed = IsCompleted();
  const bool underTarget = IsUnderTargetTime();
  const bool noFail = IsNoFail();
  // Adds the three conditions independently, from 0 to 3: under the target and no-fail but not
  // completed gives 2.
  return (underTarget ? (completed ? 2 : 1) : (completed ? 1 : 0)) + (noFail ? 1 : 0);
}

void LevelDescriptor::SaveResult(const LevelResult& result) { PlayerProgress::Instance()->RecordLevelResult(id, result); }
