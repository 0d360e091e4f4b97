/*
 * Turns the cell code of a move into sounds, model tweens and a hide state. PerformAction is the
 * hub: it stops the idle blink, picks a Play routine or a hiding step by the code, and records
 * that code in currentAction for the next call to compare with. The Play routines chain their
 * stages through tween completion callbacks. Hiding instead advances on named Invoke timers, from
 * HidePartly to HideFully, with hideState at 0 for out, 1 for partly hidden and 2 for fully
 * hidden. Buffs, worn parts and the detection zone hang on the same character state.
 */
#include "entities/character/character_base.h"

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

// The character's fields, its start-up reset, the states it carries and the cell action that runs when a
// cell move starts. The moves themselves are in character_movement.cpp, the input readers in
// character_input.cpp and the route search in character_pathing.cpp, beside this file.

namespace tween = engine::tween;
using engine::CastToInt;
using engine::Ref;
using engine::Vector3;

namespace {


// A missing clip or sound manager means silence, so callers can pass their clip fields unchecked.
void PlaySound(const Ref<engine::AudioClip>& clip) {
  if (clip == nullptr) return;
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

void PlayParticles(const Ref<engine::ParticleSystem>& system) {
  if (system != nullptr) system->Play();
}

}  // namespace

void CharacterBase::Awake() { Initialise(); }

// Whatever was added to Moved before this runs is dropped, so listeners have to be added after
// Awake. hideState and the two time factors are not reset here and keep their values.
void CharacterBase::Initialise() {
  Moved.Clear();
  body = gameObject();
  currentAction = 0;
  stepPermission = true;
  queuePermission = true;
  chargePermission = true;
  isStepping = false;
  isChainStepping = false;
  isDashing = false;
  if (stealthMarker != nullptr) stealthMarker->SetActive(true);
}

// Step durations are multiplied by this, so above 1 is slower and below 1 is quicker. With
// timeFactorA at 0.5 and timeFactorB at 1, a step of 0.4 seconds takes 0.2.
float CharacterBase::DurationFactor() { return timeFactorA * timeFactorB; }

// Needs body, which Initialise sets. The comparison is strict and looks only at the rise: with
// maxStepUp at 0.5 and the body at height 1.0, a target at 1.4 passes, one at 1.5 does not, and a
// drop passes however deep it is.
bool CharacterBase::CanClimbTo(float height) { return height - body->transform()->position().y < maxStepUp; }

void CharacterBase::OnMoveFinished() {}

void CharacterBase::InteractWith(engine::Ref<Entity> /*entity*/, int /*dx*/, int /*dy*/, int /*dz*/,
                                 int /*cellCode*/) {
  // The base ignores the entity but still clears the flag, so a chained step does not carry on
  // past an interaction.
  chainedStep = false;
}

void CharacterBase::InteractAfterWarp(engine::Ref<Entity> /*entity*/, int /*dx*/, int /*dy*/, int /*dz*/,
                                      int /*cellCode*/) {}

// Answering false is the closed default: a character type without its own rule is allowed no cell,
// and the log names that type.
bool CharacterBase::IsWalkable(int cellCode) {
  engine::Debug::LogError("CharacterBase: " + GetType().name + " does not say which cells it may enter (cell code " +
                          std::to_string(cellCode) + ")");
  return false;
}

// Codes 2 and 3, on which PerformAction hides the character, are refused. So is -3, although
// PerformAction handles it together with 0.
bool CharacterBase::CanCharge(int action) { return action == 0 || action == 1; }

bool CharacterBase::IsStepping() { return isStepping; }
bool CharacterBase::IsChaining() { return isChainStepping; }
bool CharacterBase::IsDashing() { return isDashing; }

// Passes dashed as false, so a landing can lead to the plain, chained or pop-out routine but not
// to PlayDashedMove.
void CharacterBase::OnLanded(int dx, int dy, int dz, int cellCode, bool chained) {
  PerformAction(dx, dy, dz, cellCode, chained, false);
}

// During the switch currentAction still holds the code of the previous action, which is how
// leaving a hiding cell is noticed. It must therefore be overwritten only after the switch.
void CharacterBase::PerformAction(int /*dx*/, int /*dy*/, int /*dz*/, int cellCode, bool chained, bool dashed) {
  const float s = stepDuration * DurationFactor();
  // This also sets the model's scale back to one, so the scale tweens below start from full size
  // and not from a half-finished blink.
  StopIdleBlink();
  if (chained) {
    // The lean of a chained move, pushed back by every chained move that follows.
    if (poseTweenId != -1) tween::Cancel(poseTweenId);
    if (model != nullptr) poseTweenId = tween::RotateLocal(model, Vector3(25, 0, 0), s * 0.4f).Id();
    // Part 0 turns against the model's 25 degrees. Parts 1 and 2 turn by 75 and are tweened only
    // while their id is -1, so further moves of the same chain leave them alone until EndLean
    // resets the ids.
    if (wornItem != nullptr) {
      if (auto part = WornPart(0); part != nullptr) tween::RotateLocal(part, Vector3(-25, 0, 0), s * 0.4f);
      if (auto part = WornPart(1); part != nullptr && limbTweenB == -1)
        limbTweenB = tween::RotateLocal(part, Vector3(75, 0, 0), s * 0.4f).Id();
      if (auto part = WornPart(2); part != nullptr && limbTweenC == -1)
        limbTweenC = tween::RotateLocal(part, Vector3(75, 0, 0), s * 0.4f).Id();
    }
    // Each chained move cancels and sets this timer again. The wait is a little longer than one
    // step, 0.22 seconds for a step of 0.2, so the lean holds while moves keep coming and ends
    // soon after the last one.
    CancelInvoke("EndLean");
    Invoke("EndLean", s * 1.1f);
  }
  // Pending hiding timers belong to the previous cell. Left running, they would sink the model
  // after the character had moved on.
  CancelInvoke("HideFully");
  CancelInvoke("HidePartly");
  switch (cellCode) {
    case 0:
    case -3:
      if (stealthMarker != nullptr) stealthMarker->SetActive(false);
      // The previous action was on a hiding cell, and coming out of it takes precedence over
      // dashed and chained. PlayPopOut sets hideState to 0 only once the hop has landed, while the
      // other branch does so at once.
      if (currentAction == 2 || currentAction == 3) {
        PlaySound(landClip);
        PlayPopOut(s);
      } else {
        hideState = 0;
        if (dashed) {
          PlaySound(dashClip);
          PlayDashedMove(s);
        } else {
          PlaySound(landClip);
          if (chained) PlayChainedMove(s);
          else PlayPlainMove(s);
        }
      }
      break;
    // No hop routine runs for this code, and hideState keeps its value.
    case 1: {
      PlaySound(splashClip);
      const Vector3 at = transform()->position();
      if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->PlayActionEffectAt(at.x, at.y, at.z);
      break;
    }
    case 2:
    case 3:
      switch (hideState) {
        case 0:
          if (model != nullptr) {
            PlaySound(hideClip);
            PlayDrop(s, chained);
          }
          // The extra 0.1 seconds puts the partial hide after the drop, whose two stages together
          // last at most s, so the two do not move the model's height at the same time.
          Invoke("HidePartly", s + 0.1f);
          break;
        case 1:
          // The old timer was cancelled above, so a move between hiding cells while partly hidden
          // starts the full hideDelay again.
          Invoke("HideFully", hideDelay);
          PlaySound(hideShiftClip);
          break;
        case 2:
          // A fully hidden character comes up to the partial depth when it moves, and HidePartly
          // then schedules the next sinking.
          HidePartly();
          PlaySound(hideShiftClip);
          break;
        default: break;
      }
      break;
    default: break;
  }
  // Codes the switch ignores are still recorded and still refresh the zone, since the zone depends
  // on the character's cell and not on the animation.
  currentAction = cellCode;
  RefreshDetectionZone();
}

// Each stage starts when the previous stage's last-started tween completes.
void CharacterBase::PlayPopOut(float s) {
  // The callbacks run after this method has returned, when the character or its model may be gone,
  // so each one tests the reference before using it.
  Ref<CharacterBase> self(this);
  // Shared by the case without a model and the end of the hop, so both finish in the same state.
  // Until it runs, hideState keeps its hiding value.
  auto landed = [self] {
    if (self == nullptr) return;
    PlayParticles(self->landDustA);
    self->StartIdleBlink();
    self->hideState = 0;
    PlaySound(self->settleClip);
  };
  // Without a model the character is out of the spot at once.
  if (model == nullptr) return landed();
  tween::ScaleY(model, 1.05f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
  // The move tween is started last and carries the callback. Up and down take 0.4 of s each: with
  // s at 0.5 the character lands after 0.4 seconds, before the step time is over.
  tween::MoveLocalY(model, hopHeight, s * 0.4f).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, s, landed] {
    if (self == nullptr || self->model == nullptr) return;
    tween::ScaleY(self->model, 1.0f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
    tween::MoveLocalY(self->model, 0.0f, s * 0.4f).SetEase(tween::EaseType::easeInCubic).SetOnComplete(landed);
  });
}

void CharacterBase::PlayDashedMove(float s) {
  if (model == nullptr) return;
  Ref<CharacterBase> self(this);
  // The three stages fill the whole step: with s at 0.5 the model flattens in 0.1 seconds, stays
  // flat for 0.3 and grows back in 0.1.
  tween::ScaleY(model, 0.0f, s * 0.2f).SetEase(tween::EaseType::easeInOutCubic).SetOnComplete([self, s] {
    if (self == nullptr || self->model == nullptr) return;
    // The height is already 0 here, so this tween changes nothing visible and serves as the wait
    // between flattening and growing back.
    tween::ScaleY(self->model, 0.0f, s * 0.6f).SetOnComplete([self, s] {
      if (self == nullptr || self->model == nullptr) return;
      tween::ScaleY(self->model, 1.0f, s * 0.2f);
    });
  });
}

void CharacterBase::PlayChainedMove(float s) {
  if (model == nullptr) return;
  Ref<CharacterBase> self(this);
  tween::ScaleY(model, 1.05f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
  // A chained hop rises a third of the plain height: with hopHeight at 0.6 the model goes up by
  // 0.2.
  tween::MoveLocalY(model, hopHeight / 3.0f, s * 0.4f).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, s] {
    if (self == nullptr || self->model == nullptr) return;
    tween::ScaleY(self->model, 1.0f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
    tween::MoveLocalY(self->model, 0.0f, s * 0.4f).SetEase(tween::EaseType::easeInCubic).SetOnComplete([self] {
      if (self == nullptr) return;
      PlayParticles(self->landDustA);
      self->StartIdleBlink();
      PlaySound(self->settleClip);
    });
  });
}

// The stages take 0.4, 0.4, 0.1 and 0.1 of s, so the hop and the small squash after it end
// together with the step.
void CharacterBase::PlayPlainMove(float s) {
  if (model == nullptr) return;
  Ref<CharacterBase> self(this);
  tween::ScaleY(model, 1.25f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
  tween::MoveLocalY(model, hopHeight, s * 0.4f).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, s] {
    if (self == nullptr || self->model == nullptr) return;
    tween::ScaleY(self->model, 1.0f, s * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
    // Here settleClip plays at the top of the hop, while PlayChainedMove and PlayPopOut play it on
    // landing.
    PlaySound(self->settleClip);
    tween::MoveLocalY(self->model, 0.0f, s * 0.4f).SetEase(tween::EaseType::easeInCubic).SetOnComplete([self, s] {
      if (self == nullptr || self->model == nullptr) return;
      PlayParticles(self->landDustA);
      self->StartIdleBlink();
      tween::ScaleY(self->model, 0.9f, s * 0.1f).SetEase(tween::EaseType::easeInOutCubic).SetOnComplete([self, s] {
        if (self == nullptr || self->model == nullptr) return;
        tween::ScaleY(self->model, 1.0f, s * 0.1f).SetEase(tween::EaseType::easeInOutCubic);
      });
    });
  });
}

// The model must not be null, which PerformAction checks before the call.
void CharacterBase::PlayDrop(float s, bool chained) {
  // A chained drop keeps the 0.4 rhythm of the chained hop, and an unchained one uses the whole
  // step. With s at 0.5 each stage lasts 0.2 or 0.25 seconds.
  const float stage = s * (chained ? 0.4f : 0.5f);
  Ref<CharacterBase> self(this);
  tween::MoveLocalY(model, hopHeight, stage).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, stage] {
    if (self == nullptr || self->model == nullptr) return;
    tween::MoveLocalY(self->model, 0.0f, stage).SetEase(tween::EaseType::easeInCubic).SetOnComplete([self] {
      if (self == nullptr) return;
      PlayParticles(self->landDustB);
      PlaySound(self->dustClip);
    });
  });
}

void CharacterBase::HidePartly() {
  // Tested before hideState changes, because coming up from full hiding must not play the crouch
  // sound.
  if (hideState != 2) PlaySound(crouchClip);
  hideState = 1;
  if (model != nullptr) tween::MoveLocalY(model, partialHideDepth, 0.1f).SetEase(tween::EaseType::easeOutBounce);
  // Full hiding follows unless PerformAction cancels this timer first, so the character has to
  // stay put for hideDelay seconds.
  Invoke("HideFully", hideDelay);
  if (stealthMarker != nullptr) stealthMarker->SetActive(false);
  // The blink rests while the character is partly hidden, and HideFully starts it again.
  StopIdleBlink();
}

void CharacterBase::HideFully() {
  if (stealthMarker != nullptr) stealthMarker->SetActive(true);
  hideState = 2;
  if (model != nullptr) tween::MoveLocalY(model, fullHideDepth, 0.1f).SetEase(tween::EaseType::easeInOutCubic);
  PlaySound(vanishClip);
  // Raised on each entry into full hiding, so a character that moves between hiding cells and
  // sinks again raises it again.
  EventBus::Instance()->Raise(GameEventId::StealthEntered);
  StartIdleBlink();
}

// Parts are the children of wornItem by index. A missing item or an index out of range gives a
// null reference, so callers test the result: an item with two children has parts 0 and 1, and
// part 2 comes back null.
Ref<engine::GameObject> CharacterBase::WornPart(int index) const {
  if (wornItem == nullptr) return Ref<engine::GameObject>();
  Ref<engine::Transform> item = wornItem->transform();
  if (index < 0 || index >= item->childCount()) return Ref<engine::GameObject>();
  return item->GetChild(index)->gameObject();
}

void CharacterBase::EndLean() {
  // Computed afresh, so the return uses the duration factor in force now and not the one the lean
  // began with.
  const float s = stepDuration * DurationFactor();
  if (model != nullptr) tween::RotateLocal(model, Vector3::zero(), s * 0.4f);
  if (auto part = WornPart(0); part != nullptr) tween::RotateLocal(part, Vector3::zero(), s * 0.4f);
  // The limb tweens are cancelled before the parts turn back, or a lean still running would
  // compete with the return to zero. Setting the ids to -1 lets the next chain start them again.
  tween::Cancel(limbTweenB);
  tween::Cancel(limbTweenC);
  limbTweenB = -1;
  limbTweenC = -1;
  if (auto part = WornPart(1); part != nullptr) tween::RotateLocal(part, Vector3::zero(), s * 0.4f);
  if (auto part = WornPart(2); part != nullptr) tween::RotateLocal(part, Vector3::zero(), s * 0.4f);
  StartIdleBlink();
}

void CharacterBase::StartIdleBlink() {
  // Cancelling both timers first keeps repeated calls from stacking and makes the two kinds of
  // blink replace each other.
  CancelInvoke("SquashBlink");
  CancelInvoke("SquashBlinkDepth");
  // The random delay and period keep characters that start together from blinking in step.
  const float first = engine::Random::Range(0.1f, 2.0f);
  // One blink takes two seconds, one down and one up, so a period of at least 2 lets it finish
  // before the next begins.
  const float rate = engine::Random::Range(2.0f, 3.0f);
  InvokeRepeating("SquashBlink", first, rate);
}

// Uses the timing of StartIdleBlink but squashes the model along z instead of y.
void CharacterBase::StartDefeatedBlink() {
  CancelInvoke("SquashBlink");
  CancelInvoke("SquashBlinkDepth");
  const float first = engine::Random::Range(0.1f, 2.0f);
  const float rate = engine::Random::Range(2.0f, 3.0f);
  InvokeRepeating("SquashBlinkDepth", first, rate);
}

void CharacterBase::StopIdleBlink() {
  if (idleTweenId != -1) tween::Cancel(idleTweenId);
  CancelInvoke("SquashBlink");
  // Cancelling a tween leaves the model at whatever size it had reached, so the scale is set back
  // to one on all axes.
  if (model != nullptr) model->transform()->set_localScale(Vector3::one());
}

// Axis 1 squashes along y, and other values squash along z.
void CharacterBase::SquashOnAxis(int axis) {
  if (idleTweenId != -1) tween::Cancel(idleTweenId);
  if (model == nullptr) return;
  // The axis is captured by value because the completion callback uses this lambda again after the
  // method has returned.
  auto squash = [axis](const Ref<engine::GameObject>& go, float to) {
    return axis == 1 ? tween::ScaleY(go, to, 1.0f) : tween::ScaleZ(go, to, 1.0f);
  };
  Ref<CharacterBase> self(this);
  // The model shrinks to 0.9 and grows back, one second each way. DurationFactor plays no part, so
  // slowed or hastened steps do not change the blink.
  idleTweenId = squash(model, 0.9f)
                    .SetEase(tween::EaseType::easeInOutCubic)
                    .SetOnComplete([self, squash] {
                      if (self == nullptr || self->model == nullptr) return;
                      // The id of the second half replaces that of the first, so StopIdleBlink can
                      // cancel the blink in either half.
                      self->idleTweenId = squash(self->model, 1.0f).SetEase(tween::EaseType::easeInOutCubic).Id();
                    })
                    .Id();
}

void CharacterBase::SquashBlink() { SquashOnAxis(1); }
void CharacterBase::SquashBlinkDepth() { SquashOnAxis(2); }

void CharacterBase::GrowIndicator(const Ref<engine::GameObject>& indicator) {
  if (indicator == nullptr) return;
  indicator->SetActive(true);
  // Starting from zero makes the indicator grow from nothing even if it was already showing at
  // full size.
  indicator->transform()->set_localScale(Vector3::zero());
  tween::Scale(indicator, Vector3::one(), 0.5f);
}

void CharacterBase::ShrinkIndicator(const Ref<engine::GameObject>& indicator) {
  if (indicator == nullptr) return;
  // The object is switched off only when the shrink completes after 0.5 seconds, since doing it
  // now would hide the animation. It may be destroyed meanwhile, hence the test in the callback.
  tween::Scale(indicator, Vector3::zero(), 0.5f).SetOnComplete([indicator] {
    if (indicator != nullptr) indicator->SetActive(false);
  });
}

void CharacterBase::ApplyInvertControls() {
  controlsInverted = true;
  GrowIndicator(invertIndicator);
}
void CharacterBase::RemoveInvertControls() {
  controlsInverted = false;
  ShrinkIndicator(invertIndicator);
}
void CharacterBase::ApplyHeavySteps() {
  heavySteps = true;
  // The address of heavySteps is the key for this source, so RemoveHeavySteps must pass the same
  // one to change the same share. A factor of 3 turns a step of 0.2 seconds into 0.6, and setting
  // 1 takes the effect away.
  SetTimeFactorA(&heavySteps, 3.0f);
  GrowIndicator(heavyIndicator);
}
void CharacterBase::RemoveHeavySteps() {
  heavySteps = false;
  SetTimeFactorA(&heavySteps, 1.0f);
  ShrinkIndicator(heavyIndicator);
}
void CharacterBase::ApplyThirdBuff() {
  thirdBuff = true;
  GrowIndicator(thirdIndicator);
}
void CharacterBase::RemoveThirdBuff() {
  thirdBuff = false;
  ShrinkIndicator(thirdIndicator);
}

void CharacterBase::RefreshDetectionZone(bool force) {
  // These conditions hold even when force is set, which skips only the distance check.
  if (zoneUpdatesSuspended || detectionZone == nullptr || !detectionZone->enabled()) return;
  // Stored before the distance check, so zoneCell is current for distant characters too. With
  // LookAhead at 10 and the player at z 5, cells from z 15 onwards are not evaluated unless
  // forced.
  zoneCell = UpdateCell();
  // Guards far ahead of the player do not evaluate their zones.
  if (!force && zoneCell.z >= PlayerCharacter::CurrentCell().z + static_cast<float>(TrackManager::LookAhead)) return;
  // The cell goes in as whole numbers, while the last argument is the exact height of the
  // transform and not the cell's y.
  detectionZone->Evaluate(CastToInt(zoneCell.x), CastToInt(zoneCell.y), CastToInt(zoneCell.z),
                          transform()->position().y);
}

void CharacterBase::HideDetectionZone() {
  if (detectionZone != nullptr) detectionZone->HideAll();
}

void CharacterBase::SetZoneUpdatesSuspended(bool flag) {
  zoneUpdatesSuspended = flag;
  // Lifting the suspension hides the old zone and does not evaluate a new one, which waits for the
  // next RefreshDetectionZone.
  if (!flag) HideDetectionZone();
}

// The names given as strings to Invoke, InvokeRepeating and CancelInvoke match Method entries
// here, such as HidePartly and EndLean, so renaming one of those methods has to cover both places.
void CharacterBase::Describe(engine::TypeBuilder<CharacterBase>& t) {
  t.Field("maxStepUp", &CharacterBase::maxStepUp)
      .Field("stepDuration", &CharacterBase::stepDuration)
      .Field("hopHeight", &CharacterBase::hopHeight)
      .Field("actionInterval", &CharacterBase::actionInterval)
      .Field("hideDelay", &CharacterBase::hideDelay)
      .Field("partialHideDepth", &CharacterBase::partialHideDepth)
      .Field("fullHideDepth", &CharacterBase::fullHideDepth)
      .Field("pathTarget", &CharacterBase::pathTarget)
      .Field("hideState", &CharacterBase::hideState)
      .Field("boostStealth", &CharacterBase::boostStealth)
      .Field("cloakStealth", &CharacterBase::cloakStealth)
      .Field("stepPermission", &CharacterBase::stepPermission)
      .Field("queuePermission", &CharacterBase::queuePermission)
      .Field("chargePermission", &CharacterBase::chargePermission)
      .Field("isStepping", &CharacterBase::isStepping)
      .Field("isChainStepping", &CharacterBase::isChainStepping)
      .Field("isDashing", &CharacterBase::isDashing)
      .Field("landDustA", &CharacterBase::landDustA)
      .Field("landDustB", &CharacterBase::landDustB)
      .Field("pressEffect", &CharacterBase::pressEffect)
      .Field("chargeEffect", &CharacterBase::chargeEffect)
      .Field("chargeObject", &CharacterBase::chargeObject)
      .Field("timeFactorA", &CharacterBase::timeFactorA)
      .Field("timeFactorB", &CharacterBase::timeFactorB)
      .Field("bufferedMove", &CharacterBase::bufferedMove)
      .Field("body", &CharacterBase::body)
      .Field("model", &CharacterBase::model)
      .Field("detectionZone", &CharacterBase::detectionZone)
      .Field("targetCell", &CharacterBase::targetCell)
      .Field("swipeThreshold", &CharacterBase::swipeThreshold)
      .Field("reswipeThreshold", &CharacterBase::reswipeThreshold)
      .Field("landClip", &CharacterBase::landClip)
      .Field("hideClip", &CharacterBase::hideClip)
      .Field("settleClip", &CharacterBase::settleClip)
      .Field("dustClip", &CharacterBase::dustClip)
      .Field("bumpClip", &CharacterBase::bumpClip)
      .Field("hideShiftClip", &CharacterBase::hideShiftClip)
      .Field("crouchClip", &CharacterBase::crouchClip)
      .Field("vanishClip", &CharacterBase::vanishClip)
      .Field("dashClip", &CharacterBase::dashClip)
      .Field("chargeAudio", &CharacterBase::chargeAudio)
      .Field("splashClip", &CharacterBase::splashClip)
      .Field("pressPosition", &CharacterBase::pressPosition)
      .Field("pointerPosition", &CharacterBase::pointerPosition)
      .Field("swipeDirection", &CharacterBase::swipeDirection)
      .Field("forwardAxis", &CharacterBase::forwardAxis)
      .Field("sideAxis", &CharacterBase::sideAxis)
      .Field("swipeVector", &CharacterBase::swipeVector)
      .Field("sideProjection", &CharacterBase::sideProjection)
      .Field("forwardProjection", &CharacterBase::forwardProjection)
      .Field("sideMagnitude", &CharacterBase::sideMagnitude)
      .Field("forwardMagnitude", &CharacterBase::forwardMagnitude)
      .Field("pressTime", &CharacterBase::pressTime)
      .Field("pressSquashTweenId", &CharacterBase::pressSquashTweenId)
      .Field("turnTweenId", &CharacterBase::turnTweenId)
      .Field("pressEffectStarted", &CharacterBase::pressEffectStarted)
      .Field("charging", &CharacterBase::charging)
      .Field("chargeDirection", &CharacterBase::chargeDirection)
      .Field("chargeTime", &CharacterBase::chargeTime)
      .Field("anchorPosition", &CharacterBase::anchorPosition)
      .Field("anchorDelta", &CharacterBase::anchorDelta)
      .Field("dashLength", &CharacterBase::dashLength)
      .Field("swipeArmed", &CharacterBase::swipeArmed)
      .Field("zoneUpdatesSuspended", &CharacterBase::zoneUpdatesSuspended)
      .Field("chainedStep", &CharacterBase::chainedStep)
      .Field("zoneCell", &CharacterBase::zoneCell)
      .Field("idleTweenId", &CharacterBase::idleTweenId)
      .Field("wornItem", &CharacterBase::wornItem)
      .Field("currentAction", &CharacterBase::currentAction)
      .Field("limbTweenB", &CharacterBase::limbTweenB)
      .Field("limbTweenC", &CharacterBase::limbTweenC)
      .Field("poseTweenId", &CharacterBase::poseTweenId)
      .Field("stealthMarker", &CharacterBase::stealthMarker)
      .Field("invertIndicator", &CharacterBase::invertIndicator)
      .Field("controlsInverted", &CharacterBase::controlsInverted)
      .Field("heavyIndicator", &CharacterBase::heavyIndicator)
      .Field("heavySteps", &CharacterBase::heavySteps)
      .Field("thirdIndicator", &CharacterBase::thirdIndicator)
      .Field("thirdBuff", &CharacterBase::thirdBuff)
      .Method("OnMoveFinished", &CharacterBase::OnMoveFinished)
      .Method("CompleteMove", &CharacterBase::CompleteMove)
      .Method("ResetMotionStates", &CharacterBase::ResetMotionStates)
      .Method("MoveForward", &CharacterBase::MoveForward)
      .Method("MoveBack", &CharacterBase::MoveBack)
      .Method("MoveLeft", &CharacterBase::MoveLeft)
      .Method("MoveRight", &CharacterBase::MoveRight)
      .Method("TryMoveForward", &CharacterBase::TryMoveForward)
      .Method("TryMoveBack", &CharacterBase::TryMoveBack)
      .Method("TryMoveLeft", &CharacterBase::TryMoveLeft)
      .Method("TryMoveRight", &CharacterBase::TryMoveRight)
      .Method("RunCommand", &CharacterBase::RunCommand)
      .Method("HidePartly", &CharacterBase::HidePartly)
      .Method("HideFully", &CharacterBase::HideFully)
      .Method("EndLean", &CharacterBase::EndLean)
      .Method("StartIdleBlink", &CharacterBase::StartIdleBlink)
      .Method("StartDefeatedBlink", &CharacterBase::StartDefeatedBlink)
      .Method("StopIdleBlink", &CharacterBase::StopIdleBlink)
      .Method("RestartIdleBlink", &CharacterBase::RestartIdleBlink)
      .Method("SquashBlink", &CharacterBase::SquashBlink)
      .Method("SquashBlinkDepth", &CharacterBase::SquashBlinkDepth)
      .Method("ApplyInvertControls", &CharacterBase::ApplyInvertControls)
      .Method("RemoveInvertControls", &CharacterBase::RemoveInvertControls)
      .Method("ApplyHeavySteps", &CharacterBase::ApplyHeavySteps)
      .Method("RemoveHeavySteps", &CharacterBase::RemoveHeavySteps)
      .Method("ApplyThirdBuff", &CharacterBase::ApplyThirdBuff)
      .Method("RemoveThirdBuff", &CharacterBase::RemoveThirdBuff)
      .Method("EnableStepPermission", &CharacterBase::EnableStepPermission)
      .Method("DisableStepPermission", &CharacterBase::DisableStepPermission)
      .Method("EnableQueuePermission", &CharacterBase::EnableQueuePermission)
      .Method("DisableQueuePermission", &CharacterBase::DisableQueuePermission)
      .Method("EnableChargePermission", &CharacterBase::EnableChargePermission)
      .Method("DisableChargePermission", &CharacterBase::DisableChargePermission)
      .Method("HideDetectionZone", &CharacterBase::HideDetectionZone)
      .Method("SetZoneUpdatesSuspended", &CharacterBase::SetZoneUpdatesSuspended)
      .Method("FollowPath", &CharacterBase::FollowPath)
      .Method("OnPathEnd", &CharacterBase::OnPathEnd);
}
