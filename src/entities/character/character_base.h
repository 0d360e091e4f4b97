#pragma once
// The grid character: the fields every character shares, its per-character move event and its virtual
// operations in slot order. The player, its clone and the guards derive from it.
#include <functional>
#include <utility>
#include <vector>

#include "core/progress/wearable_item.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/clr/collections.h"
#include "engine/clr/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "entities/detection/detection_zone.h"
#include "world/grid/entity.h"
#include "world/grid/grid_actor.h"

class PathNode;

class CharacterBase : public GridActor {
  ENGINE_OBJECT(CharacterBase, GridActor)

 public:
  // Handlers take (target, duration) and run in subscription order.
  using MovedEvent = engine::Event<engine::Vector3, float>;
  using MovedHandler = MovedEvent::Fn;
  using Path = engine::Ptr<engine::List<engine::Ptr<PathNode>>>;

  float maxStepUp = 4.5f;
  float stepDuration = 0.5f;
  float hopHeight = 0.25f;
  float actionInterval = 1.0f;
  float hideDelay = 0.5f;
  float partialHideDepth = -7.0f;
  float fullHideDepth = -10.0f;
  engine::Vector3 pathTarget;
  int hideState = 0;
  int boostStealth = 0;
  int cloakStealth = 0;
  bool stepPermission = true;
  bool queuePermission = true;
  bool chargePermission = true;
  bool isStepping = false;
  bool isChainStepping = false;
  bool isDashing = false;
  engine::Ref<engine::ParticleSystem> landDustA;
  engine::Ref<engine::ParticleSystem> landDustB;
  engine::Ref<engine::ParticleSystem> pressEffect;
  engine::Ref<engine::ParticleSystem> chargeEffect;
  engine::Ref<engine::GameObject> chargeObject;
  float timeFactorA = 1.0f;
  float timeFactorB = 1.0f;
  engine::Vector3 bufferedMove;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> model;
  engine::Ref<DetectionZone> detectionZone;
  engine::Vector3 targetCell;
  Path path;
  float swipeThreshold = 50.0f;
  float reswipeThreshold = 100.0f;
  engine::Ref<engine::AudioClip> landClip;
  engine::Ref<engine::AudioClip> hideClip;
  engine::Ref<engine::AudioClip> settleClip;
  engine::Ref<engine::AudioClip> dustClip;
  engine::Ref<engine::AudioClip> bumpClip;
  engine::Ref<engine::AudioClip> hideShiftClip;
  engine::Ref<engine::AudioClip> crouchClip;
  engine::Ref<engine::AudioClip> vanishClip;
  engine::Ref<engine::AudioClip> dashClip;
  engine::Ref<engine::AudioSource> chargeAudio;
  engine::Ref<engine::AudioClip> splashClip;
  engine::Vector2 pressPosition;
  engine::Vector2 pointerPosition;
  int swipeDirection = -1;
  engine::Vector2 forwardAxis = engine::Vector2(0.5f, 0.8f).normalized();
  engine::Vector2 sideAxis = engine::Vector2(-1.0f, 0.2f).normalized();
  engine::Vector2 swipeVector;
  float sideProjection = 0.0f;
  float forwardProjection = 0.0f;
  float sideMagnitude = 0.0f;
  float forwardMagnitude = 0.0f;
  float pressTime = 0.0f;
  int pressSquashTweenId = 0;
  int turnTweenId = 0;
  bool pressEffectStarted = false;
  bool charging = false;
  int chargeDirection = -2;
  float chargeTime = 1.0f;
  engine::Vector2 anchorPosition;
  engine::Vector2 anchorDelta;
  int dashLength = 3;
  bool swipeArmed = false;
  bool zoneUpdatesSuspended = false;
  bool chainedStep = false;
  engine::Vector3 zoneCell;
  int idleTweenId = -1;
  engine::Ref<WearableItem> wornItem;
  int currentAction = 0;
  int limbTweenB = -1;
  int limbTweenC = -1;
  int poseTweenId = -1;
  engine::Ref<engine::GameObject> stealthMarker;
  engine::Ref<engine::GameObject> invertIndicator;
  bool controlsInverted = false;
  engine::Ref<engine::GameObject> heavyIndicator;
  bool heavySteps = false;
  engine::Ref<engine::GameObject> thirdIndicator;
  bool thirdBuff = false;
  MovedEvent Moved;

  // A scene object's handler; it is skipped once the object is destroyed.
  template <class T, class C>
  void AddMovedHandler(T* target, void (C::*method)(engine::Vector3, float)) {
    Moved.Add(target, method);
  }
  template <class T, class C>
  void RemoveMovedHandler(T* target, void (C::*method)(engine::Vector3, float)) {
    Moved.Remove(target, method);
  }
  // A callable owned by `owner`; removed with the returned token.
  MovedEvent::Token AddMovedHandler(engine::EventOwner owner, MovedHandler handler) {
    return Moved.Add(std::move(owner), std::move(handler));
  }
  void RemoveMovedHandler(MovedEvent::Token token) { Moved.Remove(token); }
  // Skipped when nobody listens.
  void RaiseMoved(engine::Vector3 target, float duration) { Moved.Invoke(target, duration); }

  // Runs the start-up reset when the component wakes, so that whoever creates a character can subscribe
  // at once and keep the subscription. A subclass that wakes too calls this first.
  void Awake() override;
  // Drops the move handlers, caches body, and clears the action, the permissions and the motion states.
  void Initialise();

  // Input, once a frame. The touch reader turns a press into steps, a charge and its dash; it ignores
  // input while a UI element is selected and whenever the navigator blocks swipes (or there is none).
  void ReadSwipeInput();
  // Left shift and an arrow turn in place; an arrow alone steps.
  void ReadKeyboardInput();

  // Moves: one-cell steps through the virtual Move, and dashes of up to two cells.
  void MoveForward() { Move(engine::Vector3(0, 0, 1)); }
  void MoveBack() { Move(engine::Vector3(0, 0, -1)); }
  void MoveLeft() { Move(engine::Vector3(-1, 0, 0)); }
  void MoveRight() { Move(engine::Vector3(1, 0, 0)); }
  void TryMoveForward() { TryMove(0, 0, 1); }
  void TryMoveBack() { TryMove(0, 0, -1); }
  void TryMoveLeft() { TryMove(-1, 0, 0); }
  void TryMoveRight() { TryMove(1, 0, 0); }
  // The dash: as far as MeasureDash reaches along the direction, passing every entity on the way.
  void TryMove(int dx, int dy, int dz);
  // Truncates the components toward zero.
  void TryMove(engine::Vector3 direction);
  // The offset a dash of (dx, dy, dz) reaches, testing the cells one by one from the own cell; zero when
  // even the own cell refuses.
  engine::Vector3 MeasureDash(int dx, int dy, int dz);
  // The dash's cell move.
  void StepMove(int dx, int dy, int dz, int cellCode);
  // The bump of a refused move: a hop toward the cell and back, with bumpClip.
  void TweenMove(int dx, int dy, int dz);
  // Truncates the components toward zero.
  void WarpOut(engine::Vector3 direction);
  // The warp's landing; the encounters call it too.
  void WarpIn(int dx, int dy, int dz);
  // The turn with the short duration.
  int TurnTo(int dx, int dy, int dz) { return TurnTo(false, dx, dy, dz); }
  // Truncates the components toward zero.
  int TurnTo(engine::Vector3 direction);
  // Runs when a cell move (and, unchained, its settle hold) completes: a queued move, or the motion
  // states cleared.
  void CompleteMove();
  // The named end call of every cell move.
  void ResetMotionStates();

  // States. The hide stages; guards call them too.
  void HidePartly();
  void HideFully();
  // The named call that ends a chained move's lean.
  void EndLean();
  void StartIdleBlink();
  void StartDefeatedBlink();
  void StopIdleBlink();
  void RestartIdleBlink() { StartIdleBlink(); }
  void SquashBlink();
  void SquashBlinkDepth();
  void ApplyInvertControls();
  void RemoveInvertControls();
  void ApplyHeavySteps();
  void RemoveHeavySteps();
  void ApplyThirdBuff();
  void RemoveThirdBuff();
  bool IsControlsInverted() const { return controlsInverted; }
  bool IsHeavy() const { return heavySteps; }
  bool HasThirdBuff() const { return thirdBuff; }
  void EnableStepPermission() { stepPermission = true; }
  void DisableStepPermission() { stepPermission = false; }
  void EnableQueuePermission() { queuePermission = true; }
  void DisableQueuePermission() { queuePermission = false; }
  void EnableChargePermission() { chargePermission = true; }
  void DisableChargePermission() { chargePermission = false; }
  // Shared state combined from its sources, one contribution each, so one source ending never cancels
  // another. Each duration factor is the product of its sources' factors (1 without any); a factor of 1
  // withdraws the source. The cloak (cloakStealth 2, queue and charge permissions off) lasts while any
  // source holds it. A source is any stable address: the effect, the buff, the alert state.
  void SetTimeFactorA(const void* source, float factor) { timeFactorA = factorsA_.Set(source, factor); }
  void SetTimeFactorB(const void* source, float factor) { timeFactorB = factorsB_.Set(source, factor); }
  // True when this source is the first to hold the cloak; a source already holding it counts once.
  bool AddCloakSource(const void* source);
  // True when this source was the last to hold it.
  bool RemoveCloakSource(const void* source);
  int CloakSources() const { return static_cast<int>(cloakSources_.size()); }
  // Evaluates the detection zone at the character's cell; unforced, not for a character 30 or more rows
  // ahead of the current player.
  void RefreshDetectionZone(bool force);
  void RefreshDetectionZone() { RefreshDetectionZone(false); }
  void HideDetectionZone();
  // Clearing the flag also hides the zone's cells.
  void SetZoneUpdatesSuspended(bool flag);
  // Walks to pathTarget: the route FindPath gives, then FollowPath.
  void GoToPathTarget();

  // Virtual operations, in slot order. An override of one form of an overloaded operation adds
  // `using CharacterBase::<name>;` so the other forms stay visible.
  virtual float DurationFactor();
  virtual int TurnTo(bool fullDuration, int dx, int dy, int dz);
  virtual void RunCommand(int command);
  virtual void Move(engine::Vector3 direction);
  virtual void Step(int dx, int dy, int dz);
  virtual void WarpOut(int dx, int dy, int dz);
  virtual bool CanClimbTo(float height);
  virtual void OnMoveFinished();
  virtual void StepTo(int dx, int dy, int dz, int cellCode);
  virtual void InteractWith(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode);
  virtual void InteractAfterWarp(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode);
  // Refuses every cell with an error: a character class that moves must override it.
  virtual bool IsWalkable(int cellCode);
  virtual bool CanCharge(int action);
  virtual bool IsStepping();
  virtual bool IsChaining();
  virtual bool IsDashing();
  virtual void OnLanded(int dx, int dy, int dz, int cellCode, bool chained);
  virtual void PerformAction(int dx, int dy, int dz, int cellCode, bool chained, bool dashed);
  virtual Path FindPath(int x, int y, int z);
  // Truncates the components toward zero.
  Path FindPath(engine::Vector3 cell);
  virtual void FollowPath();
  virtual void OnPathEnd();

  static void Describe(engine::TypeBuilder<CharacterBase>& t);

 protected:
  // The one-cell step and the warp; `includePlayer` makes the target's lookup find the current player
  // (a guard walks into the player, the player never meets itself).
  void StepToward(int dx, int dy, int dz, bool includePlayer);
  void WarpToward(int dx, int dy, int dz, bool includePlayer);

 private:
  struct SourceFactors {
    std::vector<std::pair<const void*, float>> entries;
    // Records (or withdraws, for 1) the source's factor and returns the product of all of them.
    float Set(const void* source, float factor);
  };

  SourceFactors factorsA_;
  SourceFactors factorsB_;
  std::vector<const void*> cloakSources_;

  // The cell move shared by the one-cell step and the dash step; `dashed` picks the dash's sound, action
  // and chaining permission.
  void BeginCellMove(int dx, int dy, int dz, int cellCode, bool dashed);
  // The model animations of the cell action, each a chain of stages.
  void PlayPopOut(float s);
  void PlayDashedMove(float s);
  void PlayChainedMove(float s);
  void PlayPlainMove(float s);
  void PlayDrop(float s, bool chained);
  void GrowIndicator(const engine::Ref<engine::GameObject>& indicator);
  void ShrinkIndicator(const engine::Ref<engine::GameObject>& indicator);
  // Part `index` of the worn costume (its child), or none.
  engine::Ref<engine::GameObject> WornPart(int index) const;
  // Stage 1 of the idle squash on one scale axis (1 = y, 2 = z), then back.
  void SquashOnAxis(int axis);
};
