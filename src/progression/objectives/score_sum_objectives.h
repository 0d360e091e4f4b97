/*
 * One base keeps the running sum, and each derived class supplies only its text, the event that
 * clears the sum and the registration order. Constructing an objective subscribes nothing:
 * MakeObjective builds it and then calls Subscribe, since listening needs a reference that exists
 * only once the object is owned.
 */
#pragma once
// The objectives that sum the points of each score event and start over on a second event of their
// kind; the sum must pass the target, not only reach it.
#include <string>
#include <utility>

#include "progression/objectives/objective.h"

class ScoreSumObjective : public Objective {
 public:
  // Points since the last reset or completion, not a number of events.
  int count = 0;

  void Subscribe() override;
  // Complete calls this too, so points beyond the target are dropped: a sum of 130 against 100
  // starts again at 0, not 30.
  void Reset() override { count = 0; }

 protected:
  // Which of the two events registers first, as each kind has it.
  enum class Order { ScoreFirst, ResetFirst };
  ScoreSumObjective(std::string text, int goal, GameEventId resetEvent, Order order)
      : Objective(std::move(text)), resetEvent_(resetEvent), order_(order) {
    target = goal;
  }
  void OnScoreAdded(GameEvent& event);

 private:
  // Both fields are read only when Subscribe runs, so they are fixed at construction.
  GameEventId resetEvent_;
  Order order_;
};

// The goal is written into the text once, so a later SetTarget leaves the id showing the old
// number.
inline std::string ScoreText(const std::string& before, int goal, const std::string& after) {
  return before + std::to_string(goal) + after;
}

class ScoreResetByEvent8Objective : public ScoreSumObjective {
 public:
  explicit ScoreResetByEvent8Objective(int goal)
      : ScoreResetByEvent8Objective(ScoreText("Score ", goal, " points in one breath"), goal) {}
  // The given text becomes the id as it stands, without the goal added.
  ScoreResetByEvent8Objective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::Reserved8, Order::ScoreFirst) {}
};

class ScoreWithoutTakedownObjective : public ScoreSumObjective {
 public:
  explicit ScoreWithoutTakedownObjective(int goal)
      : ScoreWithoutTakedownObjective("Score without a takedown", goal) {}
  // The one kind here that registers its reset before its score handler.
  ScoreWithoutTakedownObjective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::EnemyEncounter, Order::ResetFirst) {}
};

class ScoreWithoutPowerUpObjective : public ScoreSumObjective {
 public:
  explicit ScoreWithoutPowerUpObjective(int goal)
      : ScoreWithoutPowerUpObjective(ScoreText("Score ", goal, " points without a power-up"), goal) {}
  ScoreWithoutPowerUpObjective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::PowerUpUsed, Order::ScoreFirst) {}
};

class ScoreResetByEvent13Objective : public ScoreSumObjective {
 public:
  explicit ScoreResetByEvent13Objective(int goal) : ScoreResetByEvent13Objective("Score without a break", goal) {}
  ScoreResetByEvent13Objective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::Reserved13, Order::ScoreFirst) {}
};

class ScoreWithoutStateObjective : public ScoreSumObjective {
 public:
  explicit ScoreWithoutStateObjective(int goal) : ScoreWithoutStateObjective("Score without hiding", goal) {}
  ScoreWithoutStateObjective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::StealthEntered, Order::ScoreFirst) {}
};

class ScoreWithoutSwipeObjective : public ScoreSumObjective {
 public:
  explicit ScoreWithoutSwipeObjective(int goal)
      : ScoreWithoutSwipeObjective("Score without a charged dash", goal) {}
  ScoreWithoutSwipeObjective(std::string text, int goal)
      : ScoreSumObjective(std::move(text), goal, GameEventId::TouchReleased, Order::ScoreFirst) {}
};
