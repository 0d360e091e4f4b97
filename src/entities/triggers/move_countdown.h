#pragma once
// Runs a callback once the run score has grown by `count` points since it started: the row score of each
// step forward plus any pickup's. It checks either when a step of the character it started on begins
// (after that step's row score is paid) or whenever score is added, whoever earned it. Create it with
// engine::MakePlain: it hangs weak references to itself on what it listens to.
#include <functional>
#include <memory>

#include "core/events/game_event.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"

class CharacterBase;

class MoveCountdown : public std::enable_shared_from_this<MoveCountdown> {
 public:
  int startScore = 0;
  int count = 0;
  std::function<void()> callback;

  // Counts on the current player's moves. A given callback replaces the stored one; a restart replaces
  // the count under way.
  void Start(int newCount, std::function<void()> newCallback);
  // Counts on every score added, so it ends even after the character that started it has gone.
  void StartOnScore(int newCount, std::function<void()> newCallback);
  void OnMoved(engine::Vector3 target, float duration);
  void OnScoreAdded(GameEvent& event);

  bool Counting() const { return counting_; }
  // Score points still to come while it counts.
  int PointsLeft() const;
  // The character whose moves it counts; none when it counts on score.
  const engine::Ref<CharacterBase>& Counted() const { return counted_; }

 private:
  void Begin(int newCount, std::function<void()> newCallback);
  void Check();
  void StopListening();

  bool counting_ = false;
  bool onScore_ = false;
  engine::Ref<CharacterBase> counted_;
};
