#pragma once
// A coin-paid jump of a live run to one of its two checkpoints, on an offer button of its own (the revive
// offer applies the same jump to its entries). It returns to the screen behind, plays the warp, and half
// a second later puts the player at checkpoint 1 or 2 with the run total that belongs there. One jump is
// on its way at a time: a press meanwhile is ignored, and the price is spent only once the jump is
// scheduled (given back when its checkpoint is missing).
#include <string>

#include "core/events/tier_kind.h"
#include "entities/player/player_character.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class ContinueOffer : public engine::MonoBehaviour {
  ENGINE_OBJECT(ContinueOffer, engine::MonoBehaviour)

 public:
  static constexpr float kJumpDelay = 0.5f;
  static inline const std::string SpendingTag = "ContinueOffer";

  engine::Ref<engine::Text> priceText;
  // Set by Refresh for kind 2 while its lesson has not been seen.
  bool unavailable = false;
  // Shown instead of the price while the offer is locked.
  engine::Ref<engine::GameObject> lockedObject;
  // 1 jumps to checkpoint 1, 2 and 3 to checkpoint 2.
  TierKind kind = TierKind::Tier1;
  int price = 0;

  // The run total a jump to checkpoint 1 or 2 sets: 100 and 250.
  static int CheckpointTotal(int checkpoint);
  // A jump of some offer is on its way.
  static bool JumpPending() { return pending_ != nullptr; }

  void Start() override { Refresh(); }
  void Refresh();
  void Buy();
  void CloseAndRevive();
  // The revive offer's paid jump: `charge` is spent under `spendingTag` once the jump is scheduled and
  // given back when its checkpoint is missing; the offer reports it, not as a continue bought. False,
  // spending nothing, while another jump is on its way.
  bool CloseAndReviveCharging(int charge, const std::string& spendingTag);
  void ReviveAtCheckpoint() { JumpTo(1); }
  void ReviveAtSecondCheckpoint() { JumpTo(2); }

  static void Describe(engine::TypeBuilder<ContinueOffer>& t);

 private:
  void ScheduleJump();
  void JumpTo(int checkpoint);
  void EndJump();
  void ReportPurchase(int paid) const;

  // What Buy asked the jump to spend when it is scheduled, and what it spent (to give back).
  int toCharge_ = 0;
  int charged_ = 0;
  std::string chargeTag_ = SpendingTag;
  bool reportCharge_ = true;
  engine::Ref<PlayerCharacter> jumper_;
  inline static engine::Ref<ContinueOffer> pending_;
};
