/*
 * Keeps one player as the current one for the whole class, together with the cell it stands on,
 * and ties its steps to the event bus, the score and the run session. Waking sets the cell and
 * then the current player. A step is announced and scored first and then handed to the base class,
 * and the shared cell is refreshed when the move finishes. Cloak and picker calls act on the
 * objects linked to this player.
 */
#include "entities/player/player_character.h"

#include <string>

#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/player_clone.h"
#include "world/track/track_manager.h"

// The player's class-wide state, its engine messages, the step report, the cells it may enter, the catch
// and the small operations boosts, pickers and scenes call. What a move onto an occupied cell does is in
// player_encounters.cpp.

using engine::Ref;
using engine::Vector3;

void PlayerCharacter::UpdateCurrentCell(const Ref<CharacterBase>& character) {
  currentCell_ = character->UpdateCell();
}

// The comparison is made before the assignment, and the handlers run after it, so they already see
// the new player; setting the same player again tells nobody.
void PlayerCharacter::SetCurrent(const Ref<PlayerCharacter>& player) {
  const bool same = current_ == player;
  current_ = player;
  if (!same) currentChanged_.Invoke();
}

void PlayerCharacter::ResetClassWide() {
  // Assigned directly rather than through SetCurrent, so no handler runs during the reset.
  current_ = nullptr;
  currentCell_ = Vector3::zero();
  classMoved_.Clear();
  currentChanged_.Clear();
}

// Handlers for a change of player that were added before this point are dropped and do not hear of
// this player waking; a listener has to subscribe afterwards.
void PlayerCharacter::Awake() {
  ClearMovedHandlers();
  currentChanged_.Clear();
  WakeAsCurrent();
}

void PlayerCharacter::WakeAsCurrent() {
  CharacterBase::Awake();
  // The cell is set before SetCurrent, so a handler that reads the current cell gets this player's
  // and not the previous one's.
  UpdateCurrentCell(Ref<CharacterBase>(this));
  SetCurrent(Ref<PlayerCharacter>(this));
  body = gameObject();
  if (model != nullptr) model->SetActive(true);
  if (stealthMarker != nullptr) stealthMarker->SetActive(false);
}

void PlayerCharacter::Start() {
  if (Ref<TrackManager> track = TrackManager::Instance(); track != nullptr) {
    const Vector3 cell = UpdateCell();
    const Vector3 at = transform()->position();
    const float height =
        track->GetHeight(engine::CastToInt(cell.x), engine::CastToInt(cell.y), engine::CastToInt(cell.z));
    // Only the height is taken from the track; x and z stay as placed.
    transform()->set_position(Vector3(at.x, height, at.z));
  }
  movedEvent = engine::MakePlain<PlayerMovedEvent>();
  // The stored costume is one of the player's own; a clone keeps what it was made wearing.
  if (dynamic_cast<PlayerClone*>(this) == nullptr) ScreenHooks::RestoreCostume();
  StartIdleBlink();
}

void PlayerCharacter::Update() {
  if (!PickerTakesTouch()) ReadSwipeInput();
  if (engine::Input::GetKeyDown(engine::KeyCode::I)) SquashBlink();
}

void PlayerCharacter::OnMoveFinished() {
  // A player waiting for its clone may still finish a move it began; the clone's cell stays current.
  if (Current() != Ref<PlayerCharacter>(this)) return;
  UpdateCurrentCell(Ref<CharacterBase>(this));
  RaiseMoved();
}

void PlayerCharacter::StepTo(int dx, int dy, int dz, int cellCode) {
  // A step may come before Start has made the event; after that the one object is refilled for
  // each step.
  if (movedEvent == nullptr) movedEvent = engine::MakePlain<PlayerMovedEvent>();
  movedEvent->Set(static_cast<CellCode>(cellCode), static_cast<float>(dx), static_cast<float>(dy),
                  static_cast<float>(dz));
  EventBus::Instance()->Dispatch(*movedEvent);
  // Scoring comes before the base step because it adds dz to the current cell, which must still be
  // the cell the step leaves.
  AddRowScore(dz);
  CharacterBase::StepTo(dx, dy, dz, cellCode);
}

namespace {

bool KnownCellCode(int cellCode) { return cellCode >= -3 && cellCode <= 3; }

}  // namespace

// Codes -3, 0, 1, 2 and 3 are entered; -1 and -2 are refused, and so is anything outside -3 to 3,
// such as 4. This test is silent, while IsWalkable also logs an unknown code.
bool PlayerCharacter::Enters(int cellCode) { return KnownCellCode(cellCode) && cellCode != -1 && cellCode != -2; }

bool PlayerCharacter::IsWalkable(int cellCode) {
  if (!KnownCellCode(cellCode))
    engine::Debug::LogError("PlayerCharacter: unknown cell code " + std::to_string(cellCode) + "; not entered");
  return Enters(cellCode);
}

void PlayerCharacter::Caught() {
  // One move can be seen twice (the cell's own test and its guard's refresh on the same move): a run that
  // is already over is not caught again, so the catch plays and is told once.
  if (Ref<RunSession> session = RunSession::Instance(); session != nullptr && session->IsOver()) return;
  // Drops the buffered move, so it is not left waiting once the run has ended.
  bufferedMove = Vector3::zero();
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) effects->PlayCaughtEffect();
  // The session ends before the event is raised, so listeners find the run already over.
  RunSession::Instance()->GameOver();
  EventBus::Instance()->Raise(GameEventId::PlayerCaught);
}

void PlayerCharacter::AddRowScore(int rows) {
  const int reached = engine::CastToInt(currentCell_.z + static_cast<float>(rows));
  // Only a step that ends beyond the furthest row scores. With furthestRow at 10, a step from 9 to
  // 10 pays nothing, and a step of 1 from 10 reaches 11, adds 1 and moves the mark to 11.
  if (reached <= furthestRow) return;
  RunSession::Instance()->AddScore(rows);
  furthestRow = reached;
}

void PlayerCharacter::TriggerLinkedAction() {
  if (linkedPicker == nullptr) {
    engine::Debug::LogWarning("PlayerCharacter: no picker is linked to the action");
    return;
  }
  // In CellTargetPicker, Open closes a picker that is already open, so triggering the action twice
  // shows and then hides the markers.
  linkedPicker->Open();
}

void PlayerCharacter::CancelLinkedAction() {
  if (linkedPicker != nullptr) linkedPicker->Cancel();
}

bool PlayerCharacter::PickerTakesTouch() const { return linkedPicker != nullptr && linkedPicker->TakesTouch(); }

void PlayerCharacter::ShowModel() {
  if (model != nullptr) model->SetActive(true);
}

void PlayerCharacter::HideModel() {
  if (model != nullptr) model->SetActive(false);
}

// The effect plays on every call, even when the source adds nothing new; HoldCloak gives the cloak
// without the effect.
void PlayerCharacter::EnterCloak(const void* source) {
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) {
    const Vector3 at = transform()->position();
    effects->PlayCloakEffectAt(at.x, at.y, at.z);
  }
  HoldCloak(source);
}

void PlayerCharacter::HoldCloak(const void* source) {
  // The worn item and the cloak object are swapped only when the source list reports a change, and
  // LeaveCloak mirrors this; each source must therefore leave with the same pointer it entered
  // with.
  if (!AddCloakSource(source)) return;
  if (wornItem != nullptr) wornItem->gameObject()->SetActive(false);
  if (cloakObject != nullptr) cloakObject->SetActive(true);
}

void PlayerCharacter::LeaveCloak(const void* source) {
  if (!RemoveCloakSource(source)) return;
  if (wornItem != nullptr) wornItem->gameObject()->SetActive(true);
  if (cloakObject != nullptr) cloakObject->SetActive(false);
}

// The member's address identifies this factor among the time factors; its value is not read here.
void PlayerCharacter::SetSpeedFactor(float value) { SetTimeFactorA(&speedFactorSource_, value); }

void PlayerCharacter::AttachToModel(Ref<engine::GameObject> object) {
  object->transform()->SetParent(model->transform());
}

void PlayerCharacter::AttachTo(Ref<engine::GameObject> object, Ref<engine::Transform> parent) {
  object->transform()->SetParent(parent);
}

void PlayerCharacter::LogToggle(bool flag) {
  engine::Debug::Log(flag ? "PlayerCharacter: toggle on" : "PlayerCharacter: toggle off");
}

// EnterCloak and LeaveCloak are overloaded, so the casts pick the forms without arguments for
// registration.
void PlayerCharacter::Describe(engine::TypeBuilder<PlayerCharacter>& t) {
  t.Field("attackClip", &PlayerCharacter::attackClip)
      .Field("linkedPicker", &PlayerCharacter::linkedPicker)
      .Field("furthestRow", &PlayerCharacter::furthestRow)
      .Field("cloakObject", &PlayerCharacter::cloakObject)
      .Method("Caught", &PlayerCharacter::Caught)
      .Method("TriggerLinkedAction", &PlayerCharacter::TriggerLinkedAction)
      .Method("CancelLinkedAction", &PlayerCharacter::CancelLinkedAction)
      .Method("ShowModel", &PlayerCharacter::ShowModel)
      .Method("HideModel", &PlayerCharacter::HideModel)
      .Method("EnterCloak", static_cast<void (PlayerCharacter::*)()>(&PlayerCharacter::EnterCloak))
      .Method("LeaveCloak", static_cast<void (PlayerCharacter::*)()>(&PlayerCharacter::LeaveCloak))
      .Method("SetSpeedFactor", &PlayerCharacter::SetSpeedFactor)
      .Method("LogToggle", &PlayerCharacter::LogToggle);
}
