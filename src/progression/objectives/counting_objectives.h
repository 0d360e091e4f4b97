#pragma once
// The objectives that count one heard event at a time toward their target, and the manual one that
// hears nothing. Each kind's id is its display text; some texts carry the target.
#include <string>
#include <utility>

#include "progression/objectives/objective.h"

class CountObjective : public Objective {
 public:
  int count = 0;

  void Subscribe() override { Listen(event_, &CountObjective::OnCounted); }
  void Reset() override { count = 0; }

 protected:
  CountObjective(std::string text, int goal, GameEventId event) : Objective(std::move(text)), event_(event) {
    target = goal;
  }
  // Whether a heard event counts; a kind with a condition says so.
  virtual bool Counts(GameEvent& /*event*/) { return true; }
  void OnCounted(GameEvent& event);

 private:
  GameEventId event_;
};

class GatePassObjective : public CountObjective {
 public:
  explicit GatePassObjective(int goal) : GatePassObjective("Pass the start gate", goal) {}
  GatePassObjective(std::string text, int goal)
      : CountObjective(std::move(text), goal, GameEventId::StartGatePassed) {}
};

class UnraisedEventObjective : public CountObjective {
 public:
  explicit UnraisedEventObjective(int goal) : UnraisedEventObjective("Find the hidden way", goal) {}
  UnraisedEventObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::Reserved10) {}
};

class TakedownObjective : public CountObjective {
 public:
  explicit TakedownObjective(int goal) : TakedownObjective("Take down guards: " + std::to_string(goal), goal) {}
  TakedownObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::EnemyEncounter) {}
};

class PickupObjective : public CountObjective {
 public:
  explicit PickupObjective(int goal) : PickupObjective("Collect " + std::to_string(goal) + " pickups", goal) {}
  PickupObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::PickupCollected) {}
};

class Event13CountObjective : public CountObjective {
 public:
  explicit Event13CountObjective(int goal) : Event13CountObjective("Chain streaks: " + std::to_string(goal), goal) {}
  Event13CountObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::Reserved13) {}
};

class Event35Objective : public CountObjective {
 public:
  explicit Event35Objective(int goal) : Event35Objective("Find the secret", goal) {}
  Event35Objective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::Reserved35) {}

 protected:
  bool Counts(GameEvent& event) override;
};

class MoveObjective : public CountObjective {
 public:
  explicit MoveObjective(int goal) : MoveObjective("Move forward " + std::to_string(goal) + " cells", goal) {}
  MoveObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::PlayerMoved) {}

 protected:
  // Only steps away from the camera, along +z, count.
  bool Counts(GameEvent& event) override;
};

class MoveScoreObjective : public CountObjective {
 public:
  explicit MoveScoreObjective(int goal) : MoveScoreObjective("Move without scoring", goal) {}
  MoveScoreObjective(std::string text, int goal) : CountObjective(std::move(text), goal, GameEventId::PlayerMoved) {}

  void Subscribe() override;
};

// Hears nothing, so it never completes; its number only tells the four of the fixed list apart.
class ManualObjective : public Objective {
 public:
  explicit ManualObjective(int number) : Objective("Manual objective " + std::to_string(number)) {}
  explicit ManualObjective(std::string text) : Objective(std::move(text)) {}
};
