#pragma once
// The game scene's owner of the current run: it starts the run at the start gate, adds score and coins,
// pauses and resumes, completes a chosen level at its goal, and ends the run at game over with the one
// continue an endless run may offer. It stores the best score and the games played, and reports the run
// to analytics and the leaderboard.
#include <string>

#include "core/session/run_session.h"
#include "core/session/run_statistics.h"
#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "ui/results/level_complete_panel.h"

class GameSession : public RunSession {
  ENGINE_OBJECT(GameSession, RunSession)

 public:
  // Resource path of the continue's knock-out burst.
  static inline const std::string ContinueEffectPath = "Effects/ContinueBurst";
  // The text before the stored best at a game over that is no new best.
  static inline const std::string BestPrefix = LevelCompletePanel::BestPrefix;

  // Created in Start.
  engine::Ptr<RunStatistics> stats;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::GameObject> newBestObject;
  engine::Ref<engine::GameObject> resultObject;
  engine::Ref<engine::ParticleSystem> coinEffect;
  engine::Ref<engine::AudioClip> coinClip;
  engine::Ref<engine::AudioClip> gameOverClip;
  engine::Ref<engine::AudioClip> continueClip;
  engine::Ref<engine::AudioClip> noBestClip;
  // True once the run has ended (level complete or game over) until a continue.
  bool isOver = false;
  engine::Ref<engine::GameObject> summaryIcon;
  // The one continue a session allows has been used.
  bool hasContinued = false;

  // The live session of the game scene; none outside it.
  static engine::Ref<GameSession> Instance() { return instance_; }

  // A second session destroys itself.
  void Awake() override;
  void Start() override;
  // Takes the statistics' listeners off the bus.
  void OnDestroy() override;

  bool IsOver() const override { return isOver; }
  bool LevelCompleted() const override { return levelCompleted_; }
  int Score() const override;
  engine::Ptr<RunStatistics> Stats() const override { return stats; }
  // Restarts the statistics, shows the run HUD and raises RunStarted; again at every start gate.
  void StartRun() override;
  // Adds to the total while the run is running; raises ScoreAdded with the amount and the total either way.
  void AddScore(int amount) override;
  void AddCoins(int amount) { AddCoins(amount, false); }
  void AddCoins(int amount, bool withEffect) override;
  // The pause button: the pause screen and RunHalted.
  void QuitRun() override;
  // The pause screen's resume: back to the run and RunResumed, only when the navigator takes the Back.
  void ResumeRun();
  // At the goal, once: halts the run, records the level's result and shows the level-complete screen.
  void LevelComplete() override;
  // The goal's award, paid when its bounce ends: after the level completed its points still belong to the
  // level's total (and to what the level-complete panel shows); otherwise it is AddScore.
  void AddGoalScore(int amount) override;
  void GameOver() { GameOver(false); }
  // final: the continue countdown ran out, so no continue is offered.
  void GameOver(bool final) override;
  void ClearOver() override { isOver = false; }
  // Continues a lost run, once per session.
  void Continue() override;
  void ShowRunSummary() override;
  void ReportRunEvent(const std::string& action) override { SendRunAnalytics(action, false, false); }
  void StartResultsSequence();
  void OnScoreReported(bool success);
  void SettleSummaryIcon();

  // Whether a lost endless run may be offered its continue: none used yet, an ad ready, and a total over
  // 249 or over half the best (truncated, so an unset best of -1 asks for more than 0).
  static bool ContinueEligible(bool hasContinued, int total, int best, bool adReady);

  static void Describe(engine::TypeBuilder<GameSession>& t);

 private:
  void SetCurrentPlayerEnabled(bool enabled);
  // `kept` is the part of `amount` the run's total took.
  void RaiseScoreAdded(int amount, int kept);
  void SendRunAnalytics(const std::string& action, bool withFlags, bool final);

  // LevelComplete finished this session's run at its goal.
  bool levelCompleted_ = false;
  inline static engine::Ref<GameSession> instance_;
};
