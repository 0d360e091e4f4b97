#pragma once
// The character the user steers: the class-wide current player, its cell and its move event, the score
// for rows reached, and what a move onto an occupied cell does (a start gate, a guard, another player).
#include <functional>

#include "core/events/typed_events.h"
#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/clr/event.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "entities/character/character_base.h"
#include "entities/pickers/cell_target_picker.h"

class EnemyCharacter;
class StartGate;

class PlayerCharacter : public CharacterBase {
  ENGINE_OBJECT(PlayerCharacter, CharacterBase)

 public:
  // Class-wide move event of the current player; no arguments.
  using ClassMovedEvent = engine::Event<>;
  using MovedHandler = ClassMovedEvent::Fn;

  // Played by every guard's defeat, and once more when a warp lands on a guard it defeats.
  engine::Ref<engine::AudioClip> attackClip;
  // The one event object every PlayerMoved dispatch re-uses; listeners must not keep it.
  engine::Ptr<PlayerMovedEvent> movedEvent;
  // Opened by the on-screen action button.
  engine::Ref<CellTargetPicker> linkedPicker;
  // The furthest row for which row score has been paid.
  int furthestRow = 3;
  // Shown in place of the worn costume while cloaked.
  engine::Ref<engine::GameObject> cloakObject;

  // The character being steered now (the clone while one acts); none outside a game scene.
  static engine::Ref<PlayerCharacter> Current() { return current_; }
  // Who is steered now; the clone power-up hands control to the clone and back. A change tells the
  // current-changed listeners.
  static void SetCurrent(const engine::Ref<PlayerCharacter>& player);
  // Told after another character has become current (the clone taking over, the player taking back).
  template <class T, class C>
  static void AddCurrentChangedHandler(const engine::Ptr<T>& target, void (C::*method)()) {
    currentChanged_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveCurrentChangedHandler(const engine::Ptr<T>& target, void (C::*method)()) {
    currentChanged_.Remove(target, method);
  }
  // The current player's cell as last stored; z is the row.
  static engine::Vector3 CurrentCell() { return currentCell_; }
  // Stores the character's cell (nearest integer per axis) as the current cell.
  static void UpdateCurrentCell(const engine::Ref<CharacterBase>& character);
  // Back to no player and no cell, and no move handlers (a scene load, tear-down between tests).
  static void ResetClassWide();

  // The class-wide move event. The per-character forms of these names stay visible beside them.
  using CharacterBase::AddMovedHandler;
  using CharacterBase::RaiseMoved;
  using CharacterBase::RemoveMovedHandler;
  template <class T, class C>
  static void AddMovedHandler(T* target, void (C::*method)()) {
    classMoved_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveMovedHandler(T* target, void (C::*method)()) {
    classMoved_.Remove(target, method);
  }
  static ClassMovedEvent::Token AddMovedHandler(engine::EventOwner owner, MovedHandler handler) {
    return classMoved_.Add(std::move(owner), std::move(handler));
  }
  static void RemoveMovedHandler(ClassMovedEvent::Token token) { classMoved_.Remove(token); }
  static void ClearMovedHandlers() { classMoved_.Clear(); }
  static bool HasMovedHandlers() { return !classMoved_.Empty(); }
  // Invokes the class-wide move event when it has handlers.
  static void RaiseMoved() {
    if (!classMoved_.Empty()) classMoved_.Invoke();
  }

  // A new scene's player starts with no class-wide move listeners; they subscribe in their Start.
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnMoveFinished() override;
  // Reports the move (event 6 with the offset), pays row score, then moves.
  void StepTo(int dx, int dy, int dz, int cellCode) override;
  void InteractWith(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override;
  void InteractAfterWarp(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override;
  bool IsWalkable(int cellCode) override;
  // The cell codes a player enters, for callers without a player (the content check); an unknown code
  // is not entered.
  static bool Enters(int cellCode);

  // A guard saw this player: game over for the player (the clone only ends).
  virtual void Caught();

  // Pays `rows` when the move reaches a row past furthestRow; the current cell still holds the cell the
  // move started from.
  void AddRowScore(int rows);

  void TriggerLinkedAction();
  void CancelLinkedAction();
  // While the linked picker is open (and on the frame it closes) the touch is the picker's, not a move.
  bool PickerTakesTouch() const;
  void ShowModel();
  void HideModel();
  // The invisibility cloak, held by source: both act on this character, so the cloak comes off the one
  // that wore it, and it stays on while another source still holds it. The cloak effect plays on every
  // entry. Without a source, the cloak of the scene's bindings.
  void EnterCloak(const void* source);
  void LeaveCloak(const void* source);
  // The cloak held by a source without the cloak effect (the cloak boost); LeaveCloak lets it go.
  void HoldCloak(const void* source);
  void EnterCloak() { EnterCloak(nullptr); }
  void LeaveCloak() { LeaveCloak(nullptr); }
  // Parents the object to the model, or to the given parent; the object keeps its world pose.
  void AttachToModel(engine::Ref<engine::GameObject> object);
  void AttachTo(engine::Ref<engine::GameObject> object, engine::Ref<engine::Transform> parent);
  // The player's own contribution to timeFactorA; the heavy buff's stays apart from it.
  void SetSpeedFactor(float value);
  // A scene-bindable hook that only logs which way it was flipped.
  void LogToggle(bool flag);

  static void Describe(engine::TypeBuilder<PlayerCharacter>& t);

 protected:
  // The wake shared with the clone: stores the cell, becomes current, caches the body, shows the model and
  // hides the stealth marker.
  void WakeAsCurrent();

 private:
  void TakeGate(const engine::Ref<StartGate>& gate);
  // Whether the guard goes down; false (with an error) for a kind-1 actor that is no guard.
  void Encounter(const engine::Ref<Entity>& entity, int dx, int dy, int dz, int cellCode, bool afterWarp);
  void LandOnDefeatedGuard(const engine::Ref<EnemyCharacter>& guard);
  bool DefeatGuard(const engine::Ref<GridActor>& actor, engine::Ref<EnemyCharacter>& guard);
  void RaiseEncounter(const engine::Ref<EnemyCharacter>& guard, int playerAction);
  bool AnyStealth() const { return hideState == 2 || boostStealth == 2 || cloakStealth == 2; }

  inline static const char speedFactorSource_ = 0;
  inline static engine::Ref<PlayerCharacter> current_;
  inline static engine::Vector3 currentCell_;
  inline static ClassMovedEvent classMoved_;
  inline static engine::Event<> currentChanged_;
};
