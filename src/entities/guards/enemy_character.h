#pragma once
// The guard: a character that walks its waypoints on its own, performs each waypoint's commands, watches
// the cells in front of it, and is knocked out by noises and by the player's strike. The guard kinds
// derive from it. Its decisions are a chain of named calls and tween completions; nothing runs per frame.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/clr/collections.h"
#include "engine/clr/event.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "entities/character/character_base.h"
#include "entities/guards/patrol_waypoint.h"
#include "world/grid/cell_move_notifier.h"

class GameEvent;

class EnemyCharacter : public CharacterBase {
  ENGINE_OBJECT(EnemyCharacter, CharacterBase)

 public:
  using DefeatedEvent = engine::Event<engine::Ref<EnemyCharacter>>;
  using DefeatedHandler = DefeatedEvent::Fn;

  // Guard states.
  static constexpr int StatePatrolling = 0;
  static constexpr int StateAlerted = 1;
  static constexpr int StateFullyAlerted = 2;
  static constexpr int StateDefeated = -2;
  // Guard types: the sturdy one survives an unforced defeat (a dash passes over it), the immune one every
  // defeat.
  static constexpr int SturdyType = 2;
  static constexpr int ImmuneType = 4;

  // Child names looked up at start when the fields are not set, and the temporary waypoints' resources.
  static inline const char* const ModelChildName = "Model";
  static inline const char* const LandDustChildName = "LandDust";
  static inline const char* const HomeWaypointResource = "Guards/HomeWaypoint";
  static inline const char* const TargetWaypointResource = "Guards/TargetWaypoint";

  // The alarm: every guard's durations shrink by hurryFactor while it is set. Reset on every scene load.
  inline static bool hurryAll = false;
  inline static float hurryFactor = 0.7f;

  // 2: survives an unforced defeat (a dash passes over it); 4: never defeated; others: ordinary.
  int guardType = 0;
  // At the end of the list the order is reversed (back and forth) instead of starting over.
  bool reverseAtEnd = true;
  engine::List<engine::Ref<PatrolWaypoint>> waypoints;
  int guardState = StatePatrolling;
  engine::Ref<engine::AudioClip> alertClip;
  engine::Ref<engine::AudioClip> fullAlertClip;
  engine::Ref<engine::GameObject> alertMarker;
  engine::Ref<engine::GameObject> fullAlertMarker;
  int waypointIndex = 0;
  int commandIndex = 0;
  // The guard's own 3D source, made at start.
  engine::Ref<engine::AudioSource> guardAudio;

  EnemyCharacter() { kind = ActorKind::Guard; }

  void Start() override;

  // The added virtual operations, in slot order.
  // Defeat (false); the player's strike and a guard walking into the player call it.
  virtual bool TryDefeat();
  // Knocks the guard out; true when it went down.
  virtual bool Defeat(bool force);
  // Routes to the current waypoint and walks it; also the named call that ends a command's wait.
  virtual void ContinuePatrol();
  // Sends the guard to a cell through a temporary waypoint before the current one.
  virtual void GoToCell(int x, int y, int z);
  // Truncates the components toward zero.
  void GoToCell(engine::Vector3 cell);

  // A noise on (x, y, z) knocks the guard out when it is at most `range` cells away.
  void OnNoise(int x, int y, int z, int range);

  // Halting and resuming the patrol (the run halting, the chunk switching its objects off and on).
  void CancelActionTimers();
  void ResumeAction();
  void OnRunHalted(GameEvent& event);
  void OnRunResumed(GameEvent& event);

  // The alarm, for all guards at once.
  static void HurryAll() { hurryAll = true; }
  static void ClearHurry() { hurryAll = false; }

  // Alert states.
  void Alert();
  void EnterFullAlert();
  void CalmDown();
  // Shaped as a cell-move handler whose kind is the radius.
  void InvestigateCell(CellMovedKind radius, int x, int y, int z);

  void RemoveMissingWaypoints();
  void ReverseWaypoints();

  // The class-wide defeat event; scene objects' handlers die with their objects.
  template <class T, class C>
  static void AddDefeatedHandler(T* target, void (C::*method)(engine::Ref<EnemyCharacter>)) {
    defeated_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveDefeatedHandler(T* target, void (C::*method)(engine::Ref<EnemyCharacter>)) {
    defeated_.Remove(target, method);
  }
  static DefeatedEvent::Token AddDefeatedHandler(engine::EventOwner owner, DefeatedHandler handler) {
    return defeated_.Add(std::move(owner), std::move(handler));
  }
  static void RemoveDefeatedHandler(DefeatedEvent::Token token) { defeated_.Remove(token); }
  static void ClearListeners() { defeated_.Clear(); }
  static int DefeatedHandlerCount() { return defeated_.Count(); }
  // The alarm and the defeat event back to their start; registered to run on every scene load.
  static void ResetClassWide();
  static void RegisterClassWideReset();

  // Overrides.
  using CharacterBase::WarpOut;
  float DurationFactor() override;
  void Step(int dx, int dy, int dz) override;
  void WarpOut(int dx, int dy, int dz) override;
  void InteractWith(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override;
  void InteractAfterWarp(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override;
  bool IsWalkable(int cellCode) override;
  void OnLanded(int dx, int dy, int dz, int cellCode, bool chained) override;
  void OnPathEnd() override;
  // The path step, so that a halt or a refused defeat during the step ends the walk there and then.
  void FollowPath() override;

  static void Describe(engine::TypeBuilder<EnemyCharacter>& t);

 protected:
  using DroppedWaypoint = std::function<void(const engine::Ref<PatrolWaypoint>&)>;

  // The waypoint being walked to, after dropping entries whose objects are gone; none when the list is
  // empty.
  engine::Ref<PatrolWaypoint> CurrentWaypoint();
  // A waypoint made from a resource at a world position; none (logged) when the resource is missing.
  engine::Ref<PatrolWaypoint> MakeWaypoint(const char* resource, engine::Vector3 at);
  // Cancels the pending path step and puts the waypoint at waypointIndex.
  void InsertWaypoint(const engine::Ref<PatrolWaypoint>& waypoint);
  // The arrival at the current waypoint: its next command and a wait of waitTime x `waitFactor`, or, with
  // its commands done, on to the next waypoint; `dropped` runs on a temporary waypoint taken out of the
  // list, before the walk goes on.
  void ArriveAtWaypoint(float waitFactor, const DroppedWaypoint& dropped = {});
  // Runs one path step of a kind's own walk, so that a halt or a refused defeat during the step ends the
  // walk there and then.
  void RunPathStep(const std::function<void()>& step);
  // Error log of a route not found to the current waypoint.
  void LogNoRoute();

 private:
  // The unforced zone refresh, as the handler of the player's and the clone's moves.
  void RefreshOnPlayerMove() { RefreshDetectionZone(false); }
  // `stepped`: met by a one-cell step (dx, dy, dz, cellCode are its own), otherwise at the end of a warp.
  void MeetEntity(const engine::Ref<Entity>& entity, int dx, int dy, int dz, int cellCode, bool stepped);
  // The floor landing: the four-stage hop.
  void PlayHop();
  void PlayHideSpot(bool chained);
  void LeaveNotifications();
  // Through the scene's sound manager; nothing without a clip or a manager.
  static void PlayClip(const engine::Ref<engine::AudioClip>& clip);
  // Cancels the pending path step, and the one the step now running would schedule.
  void StopWalk();
  // A route planned from a cell the guard has since left, planned again from where it stands.
  void RouteAgain();

  bool inPathStep_ = false;
  bool stopAfterPathStep_ = false;

  inline static DefeatedEvent defeated_;
};
