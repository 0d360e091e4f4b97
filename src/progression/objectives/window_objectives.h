#pragma once
// The objectives that count or sum what happened within the last `window` seconds of real time. Every
// entry older than the window leaves when a new one arrives, so a long pause never keeps old hits counted.
#include <deque>
#include <string>
#include <utility>

#include "progression/objectives/objective.h"

// A score burst remembers (real time, amount); the counting kinds remember real times alone.
using ScoreHit = std::pair<float, int>;
inline float HitTime(float time) { return time; }
inline float HitTime(const ScoreHit& hit) { return hit.first; }
inline int HitWeight(float /*time*/) { return 1; }
inline int HitWeight(const ScoreHit& hit) { return hit.second; }

template <class Entry>
class WindowObjective : public Objective {
 public:
  float window = 0.0f;
  int count = 0;
  std::deque<Entry> hitTimes;  // oldest first

  void Reset() override {
    hitTimes.clear();
    count = 0;
  }
  void SetTarget(int goal, float seconds) {
    target = goal;
    window = seconds;
  }

 protected:
  WindowObjective(std::string text, int goal, float seconds) : Objective(std::move(text)) { SetTarget(goal, seconds); }

  void Hit(Entry entry) {
    const float now = HitTime(entry);
    count += HitWeight(entry);
    hitTimes.push_back(std::move(entry));
    while (!hitTimes.empty() && now - HitTime(hitTimes.front()) > window) {
      count -= HitWeight(hitTimes.front());
      hitTimes.pop_front();
    }
    if (count >= target) Complete();
  }
};

class ScoreBurstObjective : public WindowObjective<ScoreHit> {
 public:
  ScoreBurstObjective(int goal, float seconds) : ScoreBurstObjective("Score in a burst", goal, seconds) {}
  ScoreBurstObjective(std::string text, int goal, float seconds) : WindowObjective(std::move(text), goal, seconds) {}

  void Subscribe() override { Listen(GameEventId::ScoreAdded, &ScoreBurstObjective::OnScoreAdded); }

 private:
  void OnScoreAdded(GameEvent& event);
};

class WindowCountObjective : public WindowObjective<float> {
 public:
  void Subscribe() override { Listen(event_, &WindowCountObjective::OnHeard); }

 protected:
  WindowCountObjective(std::string text, int goal, float seconds, GameEventId event)
      : WindowObjective(std::move(text), goal, seconds), event_(event) {}

 private:
  void OnHeard(GameEvent& event);
  GameEventId event_;
};

class Event13BurstObjective : public WindowCountObjective {
 public:
  Event13BurstObjective(int goal, float seconds) : Event13BurstObjective("Streaks in a row", goal, seconds) {}
  Event13BurstObjective(std::string text, int goal, float seconds)
      : WindowCountObjective(std::move(text), goal, seconds, GameEventId::Reserved13) {}
};

class TakedownBurstObjective : public WindowCountObjective {
 public:
  TakedownBurstObjective(int goal, float seconds) : TakedownBurstObjective("Takedowns in a row", goal, seconds) {}
  TakedownBurstObjective(std::string text, int goal, float seconds)
      : WindowCountObjective(std::move(text), goal, seconds, GameEventId::EnemyEncounter) {}
};
