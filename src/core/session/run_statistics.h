#pragma once
// The current run's times and counters: start and end on the scaled game clock (-1 = not set), the run
// total, a coin count and the guard encounters heard while it runs. Create it with engine::MakePlain: it
// hands the bus a weak reference to itself.
#include <memory>

#include "core/events/game_event.h"
#include "core/events/game_event_callback.h"

class RunStatistics : public std::enable_shared_from_this<RunStatistics> {
 public:
  float startTime = -1.0f;
  float endTime = -1.0f;
  int total = 0;
  int coinCount = 0;
  int encounters = 0;

  RunStatistics() = default;
  RunStatistics(const RunStatistics&) = delete;
  RunStatistics& operator=(const RunStatistics&) = delete;

  // Start time now, counters 0; listens to the bus the first time. The end time is left as it is.
  void Start();
  // End time now; an end earlier than the start is logged, and taken all the same.
  void Stop();
  // Counts only while the run is running; otherwise a warning.
  void AddScore(int amount);
  // Running: now - start; stopped: end - start; otherwise 0.
  float Duration() const;
  bool IsRunning() const { return startTime > 0 && endTime < 0; }
  bool IsStopped() const { return startTime > 0 && endTime > 0; }

  // One pair of listeners (encounters, pickups) for the life of this record, however many runs start.
  void Subscribe();
  // Takes the listeners off the bus; the session calls it when it goes.
  void Unsubscribe();
  bool subscribed() const { return subscribed_; }

  void OnEnemyEncounter(GameEvent& event);
  void OnPickupCollected(GameEvent& event);

 private:
  GameEventCallback EncounterCallback();
  GameEventCallback PickupCallback();
  bool subscribed_ = false;
};
