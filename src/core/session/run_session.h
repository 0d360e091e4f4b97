#pragma once
// The current run as play and the screens reach it. The run session on top of the game implements it and
// registers itself in Awake, so the rooms below reach the run without including the room above them.
#include <string>
#include <utility>

#include "core/session/run_statistics.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"

class RunSession : public engine::MonoBehaviour {
  ENGINE_OBJECT(RunSession, engine::MonoBehaviour)

 public:
  // The live session of the game scene; none outside it.
  static engine::Ref<RunSession> Instance() { return instance_; }

  // True once the run has ended (level complete or game over) until a continue.
  virtual bool IsOver() const = 0;
  // True once this session's run reached the goal of its chosen level.
  virtual bool LevelCompleted() const = 0;
  virtual int Score() const = 0;
  virtual engine::Ptr<RunStatistics> Stats() const = 0;

  virtual void StartRun() = 0;
  virtual void AddScore(int amount) = 0;
  virtual void AddCoins(int amount, bool withEffect) = 0;
  virtual void QuitRun() = 0;
  virtual void LevelComplete() = 0;
  // The goal's award: still counted in the level's total after the level completed.
  virtual void AddGoalScore(int amount) = 0;
  void GameOver() { GameOver(false); }
  virtual void GameOver(bool final) = 0;
  // Clears the ended flag of a run waiting on the continue screen, so its final game over can run.
  virtual void ClearOver() = 0;
  virtual void Continue() = 0;
  // The run's analytics under `action`: the hit (run category, the player's chunk, the total) and the
  // custom event with the coin count, the total, the costume and the chunk.
  virtual void ReportRunEvent(const std::string& action) = 0;
  virtual void ShowRunSummary() = 0;

 protected:
  static void Register(engine::Ref<RunSession> session) { instance_ = std::move(session); }

 private:
  inline static engine::Ref<RunSession> instance_;
};
