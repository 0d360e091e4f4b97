/*
 * Gives a character its starting state, a few yes/no rules and the entry points that movement code
 * calls. Awake runs Initialise, which sets the body that CanClimbTo measures from, so no climb
 * test may come before it. The Vector3 versions of moving and path finding convert each component
 * to an integer and forward to the integer versions, so behaviour belongs in those. A landing is
 * handed on to PerformAction, and Describe registers the fields and three methods by name.
 */
#include "entities/base/character_base.h"

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"

using engine::CastToInt;
using engine::Vector3;

// All the setup sits in Initialise, so calling that again returns a character to its starting
// state without a second Awake.
void CharacterBase::Awake() { Initialise(); }

// Puts the state flags back to idle with every permission granted. Several of them, such as
// stepPermission and currentAction, are also described fields, so a value they held before this
// call is replaced.
void CharacterBase::Initialise() {
  // Drops every subscriber, so whoever listens for moves must subscribe after this has run, and
  // again after each later call. A MoveCounter started earlier would no longer be told of moves.
  Moved.Clear();
  // The body is this component's own object; a different one assigned earlier is overwritten.
  body = gameObject();
  // Zero is one of the two actions CanCharge accepts, so a character can charge straight after a
  // reset.
  currentAction = 0;
  stepPermission = true;
  queuePermission = true;
  chargePermission = true;
  isStepping = false;
  isChainStepping = false;
  isDashing = false;
  // The marker is optional, and a character without one skips this step.
  if (stealthMarker != nullptr) stealthMarker->SetActive(true);
}

// The factors compound: 0.5 and 0.5 give 0.25, not 0.5. Either one at 1 leaves the other
// unchanged, and a zero in either makes the whole result zero.
float CharacterBase::DurationFactor() { return timeFactorA * timeFactorB; }

// TODO(movement): the turn, the command codes, the one-cell step, the warp and the tween move.
int CharacterBase::TurnTo(bool /*fullDuration*/, int /*dx*/, int /*dy*/, int /*dz*/) { return -1; }
void CharacterBase::RunCommand(int /*command*/) {}
void CharacterBase::Step(int /*dx*/, int /*dy*/, int /*dz*/) {}
void CharacterBase::WarpOut(int /*dx*/, int /*dy*/, int /*dz*/) {}
void CharacterBase::StepTo(int /*dx*/, int /*dy*/, int /*dz*/, int /*cellCode*/) {}

// Takes the direction as a vector for callers that hold one, and reaches Step with the three
// components in the same order.
void CharacterBase::Move(Vector3 direction) {
  Step(CastToInt(direction.x), CastToInt(direction.y), CastToInt(direction.z));
}

// Compares the rise from the body's current world height with the limit, which is itself excluded.
// With maxStepUp at 0.5 and the body at height 1, a target at 1.25 passes and one at 1.5 does not.
// A drop gives a negative rise, so with a positive limit it passes however deep it is.
bool CharacterBase::CanClimbTo(float height) { return height - body->transform()->position().y < maxStepUp; }

// Does nothing here, but it is registered in Describe, so it can be looked up by name and has to
// stay even when it is empty.
void CharacterBase::OnMoveFinished() {}

void CharacterBase::InteractWith(engine::Ref<Entity> /*entity*/, int /*dx*/, int /*dy*/, int /*dz*/,
                                 int /*cellCode*/) {
  // Meeting an entity ends the chain: the flag is cleared whatever the entity, offset or cell
  // code.
  chainedStep = false;
}

void CharacterBase::InteractAfterWarp(engine::Ref<Entity> /*entity*/, int /*dx*/, int /*dy*/, int /*dz*/,
                                      int /*cellCode*/) {}

// The base refuses every cell, so a character type without its own rule goes nowhere it has to ask
// about. The log gives the name of the object's type and the code asked for, which shows which
// class needs the rule.
bool CharacterBase::IsWalkable(int cellCode) {
  engine::Debug::LogError("CharacterBase: " + GetType().name + " does not say which cells it may enter (cell code " +
                          std::to_string(cellCode) + ")");
  return false;
}

// Only actions 0 and 1 allow a charge; any other value, negative ones included, is refused.
bool CharacterBase::CanCharge(int action) { return action == 0 || action == 1; }

bool CharacterBase::IsStepping() { return isStepping; }
bool CharacterBase::IsChaining() { return isChainStepping; }
bool CharacterBase::IsDashing() { return isDashing; }

// Passes the landing on unchanged with the last argument, dashed, set to false, so PerformAction
// can tell an ordinary landing from the end of a dash.
void CharacterBase::OnLanded(int dx, int dy, int dz, int cellCode, bool chained) {
  PerformAction(dx, dy, dz, cellCode, chained, false);
}

// TODO(states): the entered cell's action.
void CharacterBase::PerformAction(int /*dx*/, int /*dy*/, int /*dz*/, int /*cellCode*/, bool /*chained*/,
                                  bool /*dashed*/) {}

// TODO(path finding): the search and the walk.
CharacterBase::Path CharacterBase::FindPath(int /*x*/, int /*y*/, int /*z*/) { return nullptr; }
void CharacterBase::FollowPath() {}

// Shares the integer search, so both versions give the same path for the same cell, including null
// when there is none.
CharacterBase::Path CharacterBase::FindPath(Vector3 cell) {
  return FindPath(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z));
}

// The base has no follow-up action, so reaching this is reported as a warning and not as an error.
void CharacterBase::OnPathEnd() { engine::Debug::LogWarning("CharacterBase: the path ended with nothing to do next"); }

// The quoted names are the keys by which members are found, so renaming one breaks content that
// refers to it, while a C++ member can be renamed freely if its string stays. Moved is not listed,
// as its subscribers are attached by code.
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
      .Method("FollowPath", &CharacterBase::FollowPath)
      .Method("OnPathEnd", &CharacterBase::OnPathEnd);
}
