#pragma once
// The current run as far as the goal reaches it: score that counts while the run is live, coins paid into
// the player's progress, and a level completion that halts the run once.
#include "engine/object/mono_behaviour.h"

class GameSession : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameSession, engine::MonoBehaviour)

 public:
  // True once the run has ended (level complete or game over).
  bool isOver = false;

  // The live session of the game scene; none outside it.
  static engine::Ref<GameSession> Instance() { return instance_; }

  void Awake() override;

  int Score() const { return total_; }
  bool IsRunning() const { return running_; }
  // Starts counting score from 0 and raises RunStarted.
  void StartRun();
  // Adds to the total while the run is live; raises ScoreAdded with the amount and the total either way.
  void AddScore(int amount);
  void AddCoins(int amount) { AddCoins(amount, false); }
  void AddCoins(int amount, bool withEffect);
  // Halts the run and raises RunHalted; a second call, or one after the run has ended, does nothing.
  void LevelComplete();

 private:
  inline static engine::Ref<GameSession> instance_;
  int total_ = 0;
  bool running_ = false;
};
