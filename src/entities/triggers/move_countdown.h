#pragma once
// Runs a callback once the run score has grown by `count` points since it started: the row score of each
// step forward plus any pickup's. It checks when a step of the character it counts begins (after that
// step's row score is paid), so points picked up in between wait for the next step. Once that character
// has gone (a clone that ended), it counts the steps of whoever is current then, so it still ends.
// Create it with engine::MakePlain: it hangs weak references to itself on what it listens to.
#include <functional>
#include <memory>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"

class CharacterBase;

class MoveCountdown : public std::enable_shared_from_this<MoveCountdown> {
 public:
  int startScore = 0;
  int count = 0;
  std::function<void()> callback;

  // Counts on the current player's steps. A given callback replaces the stored one; a restart replaces
  // the count under way.
  void Start(int newCount, std::function<void()> newCallback);
  void OnMoved(engine::Vector3 target, float duration);
  void OnCurrentChanged();

  bool Counting() const { return counting_; }
  // Score points still to come while it counts.
  int PointsLeft() const;
  // The character whose steps it counts.
  const engine::Ref<CharacterBase>& Counted() const { return counted_; }

 private:
  void CountOn(const engine::Ref<CharacterBase>& character);
  void Check();
  void StopListening();

  bool counting_ = false;
  engine::Ref<CharacterBase> counted_;
};
