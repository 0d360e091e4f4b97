/*
 * Drives one run from start to results: it keeps the score in a RunStatistics object, changes
 * screens through the navigator and announces each phase on the event bus. A run ends in
 * LevelComplete or GameOver, which share the isOver flag so that only the first to arrive takes
 * effect. GameOver may stop at a continue offer, after which Continue clears the flag and lets the
 * run go on, once. Otherwise it stores the totals and hands the results sequence to the navigator
 * as a callback. The statistics exist only from Start() on, so no score method may be called
 * earlier.
 */
#include "run/session/game_session.h"

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "core/progress/wearable_item.h"
#include "core/session/run_analytics.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/noise/noise_burst.h"
#include "entities/player/player_character.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/snapshot/snapshot_camera.h"
#include "progression/missions/mission_manager.h"
#include "services/ads/rewarded_ads_manager.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/social/social_platform_manager.h"
#include "ui/continue/continue_countdown.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/results/level_complete_panel.h"
#include "ui/results/mission_results_sequencer.h"
#include "ui/time/time_scale_controller.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_manager.h"

namespace tween = engine::tween;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;

namespace {

const std::string kContinuePopup = "SECOND CHANCE";
// The continue's burst knocks out every guard within this many cells.

void Skipped(const std::string& what) { engine::Debug::Log("GameSession: no " + what + " in the scene; skipped"); }

// Finds the chunk under the player by the z of the player's current cell, cast to a whole row. The
// result may be null, which ChunkName turns into an empty name.
Ref<TrackChunk> PlayerChunk() {
  return TrackManager::Instance()->FindChunk(engine::CastToInt(PlayerCharacter::CurrentCell().z));
}

std::string ChunkName() {
  Ref<TrackChunk> chunk = PlayerChunk();
  return chunk != nullptr ? chunk->gameObject()->name() : std::string();
}

// An empty id stands for both no player and no worn item, so the analytics events can set their
// costume key without testing for either.
std::string CostumeId() {
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr || player->wornItem == nullptr) return std::string();
  return player->wornItem->Id();
}

// Without a tracker the hit is dropped without a log line; the custom events that accompany these
// hits go through Analytics and do not depend on it.
void SendHit(const std::string& category, const std::string& action, const std::string& label, long long value) {
  if (auto tracker = AnalyticsTracker::Instance(); tracker != nullptr) tracker->LogEvent(category, action, label, value);
}

// Dereferences the instance untested, so every method that changes screens needs a navigator to
// exist, unlike the optional panels and managers that are tested and reported by Skipped.
ScreenNavigator& Navigator() { return *ScreenNavigator::Instance(); }

}  // namespace

// The first session wins. A later one destroys its object and itself and returns before Register,
// so it never replaces the first as the running RunSession.
void GameSession::Awake() {
  if (instance_ != nullptr && instance_.Get() != this) {
    Destroy(Ref<engine::Object>(gameObject()));
    Destroy(Ref<engine::Object>(this));
    return;
  }
  instance_ = Ref<GameSession>(this);
  Register(Ref<RunSession>(this));
}

void GameSession::Start() { stats = engine::MakePlain<RunStatistics>(); }

void GameSession::OnDestroy() {
  // Tested because a session destroyed before its Start() has no statistics, as can happen to a
  // duplicate turned away in Awake.
  if (stats) stats->Unsubscribe();
}

int GameSession::Score() const { return stats->total; }

void GameSession::StartRun() {
  // The statistics start before the bus hears RunStarted, so listeners to that event already find
  // them running.
  stats->Start();
  Navigator().Show(ScreenId::RunHud);
  EventBus::Instance()->Raise(GameEventId::RunStarted);
}

void GameSession::AddScore(int amount) {
  // The total is read on both sides of the call because the statistics decide how much of the
  // amount they take. Listeners receive the amount asked for and, as Kept, the actual change in
  // the total.
  const int before = stats->total;
  stats->AddScore(amount);
  RaiseScoreAdded(amount, stats->total - before);
}

// Goal score can still arrive after LevelComplete has stopped the statistics. It is then added
// straight to the total and the open panel is refreshed: with a total of 300, a late 50 shows 350
// and is raised with Kept equal to 50.
void GameSession::AddGoalScore(int amount) {
  if (!levelCompleted_) {
    AddScore(amount);
    return;
  }
  stats->total += amount;
  if (auto panel = LevelCompletePanel::Instance(); panel != nullptr) panel->ShowTotal(stats->total);
  RaiseScoreAdded(amount, amount);
}

// Reads the total itself, so callers must change it before calling; otherwise Amount and Total
// would disagree in the event.
void GameSession::RaiseScoreAdded(int amount, int kept) {
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::Amount, amount);
  table->Set(EventKeys::Total, stats->total);
  table->Set(EventKeys::Kept, kept);
  EventBus::Instance()->Raise(GameEventId::ScoreAdded, table);
}

// The coins are credited before the effect test. Only the effect part needs a current player,
// whose x and z place the effect at a fixed height of 15.
void GameSession::AddCoins(int amount, bool withEffect) {
  PlayerProgress::Instance()->AddCoins(amount);
  if (!withEffect) return;
  const Vector3 player = PlayerCharacter::Current()->transform()->position();
  coinEffect->transform()->set_position(Vector3(player.x, 15.0f, player.z));
  coinEffect->Play();
  SoundManager::Instance()->PlaySound(coinClip);
  GameplayEffects::Instance()->BumpCounter();
}

// Only pauses: isOver stays false and the statistics are not stopped, so ResumeRun can carry on
// with the same run.
void GameSession::QuitRun() {
  engine::Debug::Log("GameSession: run paused");
  Navigator().Show(ScreenId::Pause);
  EventBus::Instance()->Raise(GameEventId::RunHalted);
}

void GameSession::ResumeRun() {
  // A refused Back leaves the pause screen up, so the run must not resume under it.
  if (!Navigator().Back()) {
    engine::Debug::Log("GameSession: resume refused, the pause screen stays");
    return;
  }
  engine::Debug::Log("GameSession: run resumed");
  EventBus::Instance()->Raise(GameEventId::RunResumed);
}

void GameSession::SetCurrentPlayerEnabled(bool enabled) { PlayerCharacter::Current()->set_enabled(enabled); }

void GameSession::LevelComplete() {
  if (isOver) return;
  EventBus::Instance()->Raise(GameEventId::RunHalted);
  SetCurrentPlayerEnabled(false);
  isOver = true;
  stats->Stop();
  // Set before the level is looked up, so AddGoalScore takes its late path even when there is no
  // level to record.
  levelCompleted_ = true;

  Ref<LevelDescriptor> level = TrackManager::Instance()->Level;
  if (level == nullptr) {
    engine::Debug::LogError("GameSession: the track runs no chosen level, so there is no result to record");
    return;
  }
  LevelResult result;
  result.levelId = level->Id();
  result.completed = true;
  result.noFail = stats->encounters <= 0;
  // A run that never started has no time, so it can never set a best time.
  result.bestTime = stats->startTime > 0 ? stats->Duration() : -1.0f;

  Navigator().Show(ScreenId::LevelComplete);
  // Shown before the result is recorded, so the panel compares the run with the previous best.
  if (auto panel = LevelCompletePanel::Instance(); panel != nullptr) {
    panel->Show(level, result);
    panel->ShowTotal(stats->total);
  } else {
    Skipped("LevelCompletePanel");
  }
  engine::Debug::Log("GameSession: level complete " + level->Id());
  level->SaveResult(result);

  namespace A = RunAnalytics;
  // The hit carries the time as a whole number, while the custom event below keeps the float. A
  // run without a start time sends -1 in both.
  SendHit(A::LevelCategory, A::LevelCompleteAction, std::to_string(level->Number()), engine::CastToInt(result.bestTime));
  AnalyticsValues values;
  values.Set(A::LevelIdKey, level->Id());
  values.Set(A::CompletedKey, true);
  values.Set(A::NoFailKey, result.noFail);
  values.Set(A::DurationKey, result.bestTime);
  values.Set(A::CostumeKey, CostumeId());
  values.Set(A::LevelNumberKey, level->Number());
  Analytics::CustomEvent(A::LevelCompleteAction, values);
}

// A run qualifies with 250 points or with more than half the best score. With a best of 400 the
// half is 200, so 201 qualifies and 200 does not. From a best of 498 upwards the half is at least
// 249, and the first test alone decides.
bool GameSession::ContinueEligible(bool hasContinued, int total, int best, bool adReady) {
  if (hasContinued) return false;
  const bool totalEligible = total > 249 || total > engine::CastToInt(static_cast<double>(best) * 0.5);
  return totalEligible && adReady;
}

// The action serves as both the hit's action and the custom event's name. The value of final is
// sent only when withFlags is true; the continue offer and the continue itself leave both flags
// out.
void GameSession::SendRunAnalytics(const std::string& action, bool withFlags, bool final) {
  namespace A = RunAnalytics;
  const std::string chunk = ChunkName();
  SendHit(A::RunCategory, action, chunk, stats->total);
  AnalyticsValues values;
  values.Set(A::CoinCountKey, stats->coinCount);
  values.Set(A::TotalKey, stats->total);
  if (withFlags) {
    values.Set(A::HasContinuedKey, hasContinued);
    values.Set(A::FinalKey, final);
  }
  values.Set(A::CostumeKey, CostumeId());
  values.Set(A::ChunkKey, chunk);
  Analytics::CustomEvent(action, values);
}

// Passing true for final skips the continue offer, and so does level mode. Every other ending
// tries the offer first, then the first-run ending, then the full results.
void GameSession::GameOver(bool final) {
  if (isOver) return;
  isOver = true;
  if (auto timeScale = TimeScaleController::Instance(); timeScale != nullptr) timeScale->Resume();
  else Skipped("TimeScaleController");
  EventBus::Instance()->Raise(GameEventId::RunHalted);
  // Read before the new best is written below, so the comparison uses the old value. The default
  // of -1 makes even a first run with 0 points a new best.
  const int best = PlayerPrefs::GetInt(PreferenceKey::BestScore, -1);
  if (auto missions = engine::Object::FindObjectOfType<MissionManager>(); missions != nullptr) missions->Save();
  else Skipped("MissionManager");

  const int total = stats->total;
  if (!final && !TrackManager::Instance()->IsLevelMode) {
    SoundManager::Instance()->PlaySound(gameOverClip);
    // Ad readiness is passed as true here and tested separately below, so the ads manager is
    // looked up only for a run whose score qualifies.
    if (ContinueEligible(hasContinued, total, best, true)) {
      Ref<RewardedAdsManager> ads = RewardedAdsManager::Instance();
      if (ads == nullptr) Skipped("RewardedAdsManager");
      if (ads != nullptr && ads->CanShowAd()) {
        // This path returns with isOver still set and before games played, best score or results
        // are written. Continue() clears the flag if the player takes the offer.
        SendRunAnalytics(RunAnalytics::ContinueOfferAction, false, final);
        Navigator().Show(ScreenId::Continue);
        if (auto countdown = ContinueCountdown::Instance(); countdown != nullptr) countdown->Begin();
        else Skipped("ContinueCountdown");
        engine::Debug::LogError("GameSession: continue offered");
        return;
      }
    }
  }

  // The first run ends on its own screen and returns here, so it adds nothing to games played, the
  // best score or the leaderboard total.
  if (GameConstants::inTutorial) {
    const std::string chunk = ChunkName();
    SendHit(RunAnalytics::FirstRunCategory, RunAnalytics::GameOverAction, chunk, total);
    AnalyticsValues values;
    values.Set(RunAnalytics::ChunkKey, chunk);
    Analytics::CustomEvent(RunAnalytics::FirstRunGameOverEvent, values);
    GameplayEffects::Instance()->PlayResultsFlourish();
    Navigator().Show(ScreenId::FirstRunEnd);
    return;
  }

  PlayerPrefs::SetInt(PreferenceKey::GamesPlayed, PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0) + 1);
  // Both are hidden first so that exactly one shows afterwards, whatever state they were left in.
  newBestObject->SetActive(false);
  resultObject->SetActive(false);
  if (total > best) {
    PlayerPrefs::SetInt(PreferenceKey::BestScore, total);
    newBestObject->SetActive(true);
  } else {
    bestText->text = BestPrefix + std::to_string(best);
    SoundManager::Instance()->PlaySound(noBestClip);
    resultObject->SetActive(true);
  }
  PlayerPrefs::SetInt(PreferenceKey::HasFinishedGame, 1);
  PlayerProgress::Instance()->Save();
  SetCurrentPlayerEnabled(false);
  isOver = true;
  stats->Stop();
  // Scaled to nothing before the screen opens, so the icon stays unseen until ShowRunSummary grows
  // it.
  summaryIcon->transform()->set_localScale(Vector3::zero());
  Ref<GameSession> self(this);
  Navigator().ShowThen(ScreenId::RunResults, [self] {
    if (self != nullptr) self->StartResultsSequence();
  });
  // The leaderboard gets the best total it has not accepted yet, or this run's when that is larger.
  int reported = PlayerPrefs::GetInt(PreferenceKey::BestTotal, 0);
  // With 500 still waiting, a run of 300 reports 500 again, while a run of 700 replaces it. The
  // total is stored before sending, so it survives when the player is not signed in or the report
  // fails.
  if (reported < total) {
    PlayerPrefs::SetInt(PreferenceKey::BestTotal, total);
    reported = total;
  }
  SendRunAnalytics(RunAnalytics::GameOverAction, true, final);
  if (SocialPlatformManager::IsAuthenticated()) {
    engine::Social::ReportScore(reported, GameConstants::leaderboardId, [self](bool success) {
      if (self != nullptr) self->OnScoreReported(success);
    });
  }
}

void GameSession::OnScoreReported(bool success) {
  // Zero means nothing is waiting, so the next run reports its own total. On failure the stored
  // total is left for the next report.
  if (success) PlayerPrefs::SetInt(PreferenceKey::BestTotal, 0);
  else engine::Debug::Log("GameSession: the leaderboard did not take the score; it is sent again next time");
}

void GameSession::Continue() {
  if (hasContinued) {
    engine::Debug::LogError("GameSession: this run was already continued once");
    return;
  }
  // Spent first: whatever fails below, the one continue cannot run a second time.
  hasContinued = true;
  const Vector3 player = PlayerCharacter::Current()->transform()->position();
  Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(ContinueEffectPath);
  if (prefab == nullptr) {
    engine::Debug::LogError("GameSession: no continue effect at " + ContinueEffectPath + "; no guard is knocked out");
  } else {
    noise_burst::Spawn(prefab, player, "GameSession: continue burst");
  }
  // The power-up lives on an object created for it alone. Its amount must be set before
  // Activate().
  Ref<engine::GameObject> cloak = engine::GameObject::Create("ContinueInvisibility");
  Ref<InvisibilityPowerUp> invisibility = cloak->AddComponent<InvisibilityPowerUp>();
  invisibility->amount = GameConstants::powerUpAmount;
  invisibility->Activate();
  GameplayEffects::Instance()->ShowNamedPopup(kContinuePopup, nullptr, 2.0f);
  SoundManager::Instance()->PlaySound(continueClip);
  PlayerProgress::Instance()->Save();
  SetCurrentPlayerEnabled(true);
  // Lets GameOver and LevelComplete act again. hasContinued stays true, so ContinueEligible
  // refuses a second offer when the run next ends.
  isOver = false;
  stats->endTime = -1.0f;
  GameplayEffects::Instance()->PlayContinueEffect();
  // Unlike in ResumeRun, a refusal only warns: the continue is already spent and the player
  // enabled, so RunResumed must still be raised.
  if (!Navigator().Back()) engine::Debug::LogWarning("GameSession: the continue screen refused to go back");
  EventBus::Instance()->Raise(GameEventId::RunResumed);
  SendRunAnalytics(RunAnalytics::ContinueAction, false, false);
}

void GameSession::ShowRunSummary() {
  if (auto snapshot = engine::Object::FindObjectOfType<SnapshotCamera>(); snapshot != nullptr)
    snapshot->TakeSnapshot(SnapshotCamera::RunKind(), stats->total);
  Ref<SoundManager> sound = SoundManager::Instance();
  sound->PlaySound(sound->summaryClip);
  summaryIcon->transform()->set_localScale(Vector3::zero());
  Ref<GameSession> self(this);
  // The icon grows from nothing to 1.25 and then settles at 1, each step taking 0.125. The
  // callback runs later, so it tests its reference to the session before using it.
  tween::Scale(summaryIcon, Vector3(1.25f, 1.25f, 1.25f), 0.125f).SetOnComplete([self] {
    if (self != nullptr) self->SettleSummaryIcon();
  });
}

void GameSession::SettleSummaryIcon() { tween::Scale(summaryIcon, Vector3::one(), 0.125f); }

void GameSession::StartResultsSequence() {
  Ref<MissionResultsSequencer> sequencer = MissionResultsSequencer::Instance();
  if (sequencer == nullptr) {
    Skipped("MissionResultsSequencer");
    return;
  }
  // Rewound before the first Step(), so the sequence starts from its beginning even if an earlier
  // one left the counter further on.
  sequencer->step = 0;
  sequencer->Step();
}

// Registers members under names written as separate strings, so renaming a member in C++ does not
// change its registered name. GameOver is overloaded, and the cast picks the version without
// arguments.
void GameSession::Describe(engine::TypeBuilder<GameSession>& t) {
  t.Field("bestText", &GameSession::bestText)
      .Field("newBestObject", &GameSession::newBestObject)
      .Field("resultObject", &GameSession::resultObject)
      .Field("coinEffect", &GameSession::coinEffect)
      .Field("coinClip", &GameSession::coinClip)
      .Field("gameOverClip", &GameSession::gameOverClip)
      .Field("continueClip", &GameSession::continueClip)
      .Field("noBestClip", &GameSession::noBestClip)
      .Field("isOver", &GameSession::isOver)
      .Field("summaryIcon", &GameSession::summaryIcon)
      .Field("hasContinued", &GameSession::hasContinued)
      .Method("StartRun", &GameSession::StartRun)
      .Method("QuitRun", &GameSession::QuitRun)
      .Method("ResumeRun", &GameSession::ResumeRun)
      .Method("LevelComplete", &GameSession::LevelComplete)
      .Method("GameOver", static_cast<void (GameSession::*)()>(&GameSession::GameOver))
      .Method("Continue", &GameSession::Continue)
      .Method("ShowRunSummary", &GameSession::ShowRunSummary)
      .Method("StartResultsSequence", &GameSession::StartResultsSequence)
      .Method("SettleSummaryIcon", &GameSession::SettleSummaryIcon);
}
