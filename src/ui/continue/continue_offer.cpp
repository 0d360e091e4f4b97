/*
 * Carries out a paid or free jump to a checkpoint in steps. Buy and CloseAndReviveCharging only
 * note the charge; CloseAndRevive claims the shared pending slot, disables the player and closes
 * the screen. ScheduleJump then takes the coins and starts a delay, after which JumpTo moves the
 * player. A finished jump, a failed payment and a missing checkpoint all end in EndJump, which
 * enables the player and frees the slot. Coins are thus taken only when the jump is due.
 */
#include "ui/continue/continue_offer.h"

#include <utility>

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "engine/persist/player_prefs.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/triggers/checkpoint.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/navigator/screen_navigator.h"
#include "world/camera/camera_follow.h"
#include "world/lights/light_controller.h"
#include "world/track/track_manager.h"

using engine::Ref;
using engine::Vector3;

namespace {

const std::string kCoinsSpentCategory = "CoinsSpent";
const std::string kContinueBoughtAction = "ContinueBought";
const std::string kKindKey = "kind";
const std::string kPriceKey = "price";

void ShakeCoins(const char* why) {
  engine::Debug::Log(std::string("ContinueOffer: ") + why + "; the coin display shakes");
  if (Ref<CoinShortageShake> shake = CoinShortageShake::Instance(); shake != nullptr) shake->Shake();
}

// Takes the effect as a member pointer, so the warp and the return effect share one test for a
// missing GameplayEffects.
void PlayAt(void (GameplayEffects::*play)(float, float, float), const Vector3& p) {
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) (effects.Get()->*play)(p.x, p.y, p.z);
}

}  // namespace

// Checkpoint 1 counts the tier-zero chunks alone, any other number the tier-one chunks as well, at
// ten points a chunk. Constants of 5 and 8, for example, would give 50 and 130.
int ContinueOffer::CheckpointTotal(int checkpoint) {
  const int chunks = checkpoint == 1 ? GameConstants::tierZeroChunks : GameConstants::tierZeroChunks + GameConstants::tierOneChunks;
  return 10 * chunks;
}

void ContinueOffer::Refresh() {
  if (kind == TierKind::Tier2) {
    // A flag never saved reads as 0, so this kind starts out locked. Other kinds keep whatever
    // value unavailable already has.
    unavailable = engine::PlayerPrefs::GetInt(PreferenceKey::LessonFlag(2), 0) == 0;
    if (lockedObject != nullptr) lockedObject->SetActive(unavailable);
    if (priceText != nullptr) priceText->gameObject()->SetActive(!unavailable);
  }
  if (priceText != nullptr) priceText->text = std::to_string(price);
}

void ContinueOffer::Buy() {
  if (JumpPending()) {
    engine::Debug::Log("ContinueOffer: a checkpoint jump is on its way; the press is ignored");
    return;
  }
  // The balance is only compared here. Nothing is taken yet, so ScheduleJump has to face a balance
  // that has dropped since.
  if (unavailable || PlayerProgress::Instance()->Coins() < price) {
    ShakeCoins(unavailable ? "the offer is locked" : "not enough coins");
    return;
  }
  const int k = static_cast<int>(kind);
  if (k < 1 || k > 3) {
    engine::Debug::LogError("ContinueOffer: no checkpoint jump of kind " + std::to_string(k));
    return;
  }
  toCharge_ = price;
  chargeTag_ = SpendingTag;
  reportCharge_ = true;
  CloseAndRevive();
}

// The way in for a caller with its own charge and spending tag; a charge of 0 makes the jump free.
// True means the jump was started, not that it was paid for, as the balance is tested only in
// ScheduleJump. False means another jump holds the slot and nothing was changed. No purchase is
// reported for these jumps.
bool ContinueOffer::CloseAndReviveCharging(int charge, const std::string& spendingTag) {
  if (JumpPending()) return false;
  toCharge_ = charge;
  chargeTag_ = spendingTag;
  reportCharge_ = false;
  CloseAndRevive();
  return true;
}

void ContinueOffer::CloseAndRevive() {
  if (JumpPending()) {
    toCharge_ = 0;
    return;
  }
  pending_ = Ref<ContinueOffer>(this);
  charged_ = 0;
  jumper_ = PlayerCharacter::Current();
  // The player stays disabled until EndJump, so every path after this line has to reach it.
  jumper_->set_enabled(false);
  Ref<ContinueOffer> self(this);
  auto schedule = [self] {
    if (self != nullptr) self->ScheduleJump();
  };
  // A refused Back leaves the offer on screen, but the jump the player chose still happens.
  if (!ScreenNavigator::Instance()->Back(1, schedule)) schedule();
}

void ContinueOffer::ScheduleJump() {
  if (toCharge_ > 0) {
    // Reading the charge also zeroes it, so a later jump cannot take the same amount again.
    const int cost = std::exchange(toCharge_, 0);
    if (!PlayerProgress::Instance()->SpendCoins(cost, chargeTag_)) {
      ShakeCoins("the coins were gone by the time the jump was due, so there is no jump");
      EndJump();
      return;
    }
    // Remembers what was really paid, which is the sum JumpTo gives back if it finds no
    // checkpoint.
    charged_ = cost;
    if (reportCharge_) ReportPurchase(cost);
  }
  Ref<SoundManager> sound = SoundManager::Instance();
  sound->PlaySound(sound->reviveClip);
  PlayAt(&GameplayEffects::PlayWarpEffectAt, jumper_->transform()->position());
  // Tier1 leads to the first checkpoint; the other kinds, 3 included, share the second.
  if (kind == TierKind::Tier1) Invoke(&ContinueOffer::ReviveAtCheckpoint, kJumpDelay);
  else Invoke(&ContinueOffer::ReviveAtSecondCheckpoint, kJumpDelay);
}

void ContinueOffer::JumpTo(int checkpoint) {
  TrackManager::Instance()->RefillAhead();
  // Looked up after the refill: the chunk that holds the checkpoint may only just have been spawned.
  Ref<Checkpoint> target = Checkpoint::InSlot(checkpoint);
  if (target == nullptr) {
    engine::Debug::LogError("ContinueOffer: no checkpoint " + std::to_string(checkpoint) +
                            " in the track; the player stays and the coins are given back");
    if (charged_ > 0) PlayerProgress::Instance()->AddCoins(std::exchange(charged_, 0));
    EndJump();
    return;
  }
  // Presets count from 0 and checkpoints from 1, so checkpoint 1 takes preset 0.
  if (Ref<LightController> lights = LightController::Instance(); lights != nullptr) lights->ApplyPreset(checkpoint - 1);
  Ref<RunSession> session = RunSession::Instance();
  // Passes the difference to bring the score to the checkpoint's total: for a total of 130, a
  // score of 90 needs 40 and a score of 150 needs -20.
  session->AddScore(CheckpointTotal(checkpoint) - session->Score());
  jumper_->transform()->set_position(target->transform()->position());
  PlayerCharacter::UpdateCurrentCell(jumper_);
  // Has to follow set_position, since the camera snaps to the position read back from the player
  // and would otherwise go to the old one.
  if (Ref<CameraFollow> camera = CameraFollow::Instance(); camera != nullptr) camera->SnapTo(jumper_->transform()->position());
  jumper_->Move(Vector3::zero());
  EndJump();
}

// Undoes what CloseAndRevive set up, whether or not the player was moved. The player may be gone
// by now, hence the test. The slot is freed only if this offer holds it, so another offer's
// pending jump is left alone.
void ContinueOffer::EndJump() {
  if (jumper_ != nullptr) {
    jumper_->set_enabled(true);
    PlayAt(&GameplayEffects::PlayReturnEffectAt, jumper_->transform()->position());
  }
  jumper_ = nullptr;
  charged_ = 0;
  if (pending_.Get() == this) pending_ = nullptr;
}

// Runs only after the coins are taken, and only for jumps started by Buy. The event carries the
// kind itself, while the tracker and the analytics get its name; the tracker may be absent, and
// the other two reports still go out.
void ContinueOffer::ReportPurchase(int paid) const {
  auto table = engine::MakePlain<ParamTable>();
  table->Set(kKindKey, kind);
  table->Set(kPriceKey, paid);
  EventBus::Instance()->Raise(GameEventId::ContinueBought, table);
  const std::string kindName = TierKindName(kind);
  if (Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(kCoinsSpentCategory, kContinueBoughtAction, kindName, paid);
  AnalyticsValues values;
  values.Set(kKindKey, kindName);
  values.Set(kPriceKey, paid);
  Analytics::CustomEvent(kContinueBoughtAction, values);
}

void ContinueOffer::Describe(engine::TypeBuilder<ContinueOffer>& t) {
  t.Field("priceText", &ContinueOffer::priceText)
      .Field("unavailable", &ContinueOffer::unavailable)
      .Field("lockedObject", &ContinueOffer::lockedObject)
      .Field("kind", &ContinueOffer::kind)
      .Field("price", &ContinueOffer::price)
      .Method("Refresh", &ContinueOffer::Refresh)
      .Method("Buy", &ContinueOffer::Buy)
      .Method("CloseAndRevive", &ContinueOffer::CloseAndRevive)
      .Method("ReviveAtCheckpoint", &ContinueOffer::ReviveAtCheckpoint)
      .Method("ReviveAtSecondCheckpoint", &ContinueOffer::ReviveAtSecondCheckpoint);
}
