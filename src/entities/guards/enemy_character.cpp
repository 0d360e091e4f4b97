/*
 * Drives a guard along its waypoint list by a loop of calls instead of a per-frame update.
 * ContinuePatrol plans a route and starts FollowPath, the end of the path leads to
 * ArriveAtWaypoint, and that either runs one command and waits or moves the index on, then returns
 * to ContinuePatrol. Visits put temporary waypoints into the same list, and halting only cancels
 * the pending calls, so list, waypointIndex and commandIndex are all a resume needs. Start must
 * run first, since it removes missing waypoints and subscribes the handlers.
 */
#include "entities/guards/enemy_character.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/noise/noise_emitter.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "world/track/track_manager.h"

// The guard's wiring, its patrol over the waypoints, the temporary waypoints of a visit, halting and
// resuming, and the class-wide alarm. Moves are in enemy_character_moves.cpp, defeat, noise and the alert
// states in enemy_character_alerts.cpp.

using engine::CastToInt;
using engine::Ref;
using engine::Vector3;

void EnemyCharacter::Start() {
  PlayerClone::AddMovedHandler(this, &EnemyCharacter::RefreshOnPlayerMove);
  PlayerCharacter::AddMovedHandler(this, &EnemyCharacter::RefreshOnPlayerMove);

  guardAudio = gameObject()->AddComponent<engine::AudioSource>();
  guardAudio->playOnAwake = false;
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) guardAudio->clip = sound->guardClip;
  guardAudio->spatialBlend = 1.0f;

  if (model == nullptr)
    if (Ref<engine::Transform> child = transform()->Find(ModelChildName); child != nullptr) model = child->gameObject();
  if (detectionZone == nullptr) detectionZone = GetComponentInChildren<DetectionZone>();
  if (landDustA == nullptr)
    if (Ref<engine::Transform> child = transform()->Find(LandDustChildName); child != nullptr)
      landDustA = child->GetComponent<engine::ParticleSystem>();

  RemoveMissingWaypoints();
  // The interval is raised to at least one step's duration: 0.2 with a stepDuration of 0.3 becomes
  // 0.3, while 0.5 stays.
  actionInterval = engine::Mathf::Max(actionInterval, stepDuration);

  // Stand on the ground of the own cell.
  if (Ref<TrackManager> track = TrackManager::Instance(); track != nullptr) {
    const Vector3 at = transform()->position();
    const Vector3 cell = UpdateCell();
    // Only the height changes; x and z keep the authored position even when it is off the cell's
    // centre.
    transform()->set_position(Vector3(at.x, track->GetHeight(cell.x, cell.y, cell.z), at.z));
  }

  NoiseEmitter::AddNoiseHandler(this, &EnemyCharacter::OnNoise);
  ContinuePatrol();
  RefreshDetectionZone(true);
  // Both markers start at scale zero because the alert states show them by growing them to full
  // size.
  if (alertMarker != nullptr) alertMarker->transform()->set_localScale(Vector3::zero());
  if (fullAlertMarker != nullptr) fullAlertMarker->transform()->set_localScale(Vector3::zero());
  StartIdleBlink();

  Ref<EventBus> bus = EventBus::Instance();
  bus->AddListener(GameEventId::RunHalted, GameEventCallback::Bind(this, &EnemyCharacter::OnRunHalted));
  bus->AddListener(GameEventId::RunResumed, GameEventCallback::Bind(this, &EnemyCharacter::OnRunResumed));
}

// --- Patrol --------------------------------------------------------------------------------------------

Ref<PatrolWaypoint> EnemyCharacter::CurrentWaypoint() {
  // The range tests come before the element access, so a bad index is never used to read the list.
  // With three waypoints left and an index of 3, the index falls back to 0.
  if (waypointIndex < 0 || waypointIndex >= waypoints.Count() || waypoints[waypointIndex] == nullptr) {
    // A waypoint object destroyed in play, or an index past a shortened list.
    RemoveMissingWaypoints();
    if (waypointIndex < 0 || waypointIndex >= waypoints.Count()) waypointIndex = 0;
  }
  if (waypoints.Count() == 0) return Ref<PatrolWaypoint>();
  return waypoints[waypointIndex];
}

void EnemyCharacter::ContinuePatrol() {
  if (guardState == StateDefeated || waypoints.Count() == 0) return;
  Ref<PatrolWaypoint> target = CurrentWaypoint();
  if (target == nullptr) return;
  // One walk at a time: a path step or a command wait still pending would walk beside this one.
  CancelInvoke("FollowPath");
  CancelInvoke("ContinuePatrol");
  // The route is planned afresh from where the guard stands, so this serves equally after a wait,
  // a halt or an inserted waypoint. Without a route nothing is scheduled, and the patrol rests
  // until something calls this again.
  path = FindPath(target->UpdateCell());
  if (path != nullptr) FollowPath();
  else LogNoRoute();
}

void EnemyCharacter::LogNoRoute() {
  engine::Debug::LogError(gameObject()->name() + ": no route to waypoint " + std::to_string(waypointIndex));
}

void EnemyCharacter::OnPathEnd() {
  if (guardState == StateDefeated) return;
  // The wait shrinks with the guard's durations: a waitTime of 2 at a factor of 0.5 lasts 1.
  ArriveAtWaypoint(DurationFactor());
}

// Each arrival handles one command. With two commands, the first arrival runs command 0 and waits,
// the second runs command 1 and waits, and the third finds commandIndex at 2 and leaves the
// waypoint.
void EnemyCharacter::ArriveAtWaypoint(float waitFactor, const DroppedWaypoint& dropped) {
  Ref<PatrolWaypoint> w = CurrentWaypoint();
  if (w == nullptr) return;
  if (commandIndex < w->commands.Count()) {
    RunCommand(w->commands[commandIndex]);
    ++commandIndex;
    // The route to the same cell is used up at once, so each command is followed by one wait.
    Invoke("ContinuePatrol", w->waitTime * waitFactor);
    return;
  }
  if (w->removeWhenReached) {
    // The index stays put because the removal shifts the following waypoint into this slot. The
    // local reference w still names the removed waypoint for the callback.
    waypoints.RemoveAt(waypointIndex);
    if (dropped) dropped(w);
  } else {
    // Reaching a lasting waypoint ends a plain alert, so the guard stays alerted through a
    // temporary visit and calms once back on its route. A full alert is kept.
    if (guardState == StateAlerted) {
      guardState = StatePatrolling;
      SetTimeFactorA(&guardState, 1.0f);
    }
    ++waypointIndex;
  }
  commandIndex = 0;
  if (waypointIndex >= waypoints.Count()) {
    waypointIndex = 0;
    // A, B, C becomes C, B, A with the index at 0, so the walk back starts with C, where the guard
    // already stands, and goes through its commands again.
    if (reverseAtEnd) ReverseWaypoints();
  }
  ContinuePatrol();
}

void EnemyCharacter::RemoveMissingWaypoints() {
  // The index advances only past entries that are kept; after a removal the next entry has moved
  // into position i and must be tested too.
  for (int i = 0; i < waypoints.Count();) {
    if (waypoints[i] != nullptr) {
      ++i;
      continue;
    }
    engine::Debug::LogError(gameObject()->name() + ": dropped a missing waypoint");
    waypoints.RemoveAt(i);
  }
}

void EnemyCharacter::ReverseWaypoints() {
  engine::List<Ref<PatrolWaypoint>> reversed;
  for (int i = waypoints.Count() - 1; i >= 0; --i) reversed.Add(waypoints[i]);
  waypoints = reversed;
}

void EnemyCharacter::FollowPath() {
  RunPathStep([this] { CharacterBase::FollowPath(); });
}

// Steps can nest, because a path that ends may start the next walk from inside the step. The outer
// flag is therefore restored, not cleared, so StopWalk still knows that a step is running.
void EnemyCharacter::RunPathStep(const std::function<void()>& step) {
  const bool outer = inPathStep_;
  inPathStep_ = true;
  stopAfterPathStep_ = false;
  step();
  inPathStep_ = outer;
  // The cancel waits until the step has returned, since the step may schedule its successor after
  // the point where the stop was asked for.
  if (stopAfterPathStep_) CancelInvoke("FollowPath");
  stopAfterPathStep_ = false;
}

void EnemyCharacter::StopWalk() {
  CancelInvoke("FollowPath");
  if (inPathStep_) stopAfterPathStep_ = true;
}

// Used by Step when the next move spans more than one cell, such as dx 1 with dz 1. A found route
// only replaces the path; no call is scheduled here, as the running path step carries on with it.
void EnemyCharacter::RouteAgain() {
  Ref<PatrolWaypoint> target = CurrentWaypoint();
  path = target != nullptr ? FindPath(target->UpdateCell()) : nullptr;
  if (path != nullptr) return;
  // Used up, the missing route would count as the waypoint reached.
  StopWalk();
  LogNoRoute();
}

// --- Visits --------------------------------------------------------------------------------------------

void EnemyCharacter::GoToCell(Vector3 cell) { GoToCell(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z)); }

void EnemyCharacter::GoToCell(int x, int y, int z) {
  if (guardState == StateDefeated) return;
  // The home waypoint goes in first and the target is then inserted at the same index, which
  // leaves the order target, home.
  if (waypoints.Count() == 0) {
    // A guard at its post comes back to it and faces its old way after the visit.
    if (Ref<PatrolWaypoint> home = MakeWaypoint(HomeWaypointResource, transform()->position()); home != nullptr) {
      // Placed at the front of the command list, the facing is restored before any command the
      // resource brings along.
      home->commands.Insert(0, FacingCode());
      InsertWaypoint(home);
    }
  }
  if (Ref<PatrolWaypoint> target = MakeWaypoint(TargetWaypointResource, GridEntity::CellToWorld(x, y, z));
      target != nullptr) {
    InsertWaypoint(target);
    ContinuePatrol();
  }
}

Ref<PatrolWaypoint> EnemyCharacter::MakeWaypoint(const char* resource, Vector3 at) {
  Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(resource);
  if (prefab == nullptr) {
    engine::Debug::LogError(gameObject()->name() + ": no waypoint resource " + resource);
    return Ref<PatrolWaypoint>();
  }
  return engine::Instantiate(prefab, at, engine::Quaternion::identity())->GetComponent<PatrolWaypoint>();
}

void EnemyCharacter::InsertWaypoint(const Ref<PatrolWaypoint>& waypoint) {
  CancelInvoke("FollowPath");
  // An index equal to the count is allowed, unlike in CurrentWaypoint, because inserting there
  // appends. In an empty list index 0 is valid.
  if (waypointIndex < 0 || waypointIndex > waypoints.Count()) waypointIndex = 0;
  waypoints.Insert(waypointIndex, waypoint);
}

// --- Halting -------------------------------------------------------------------------------------------

void EnemyCharacter::CancelActionTimers() {
  StopWalk();
  // A command wait left pending would restart the walk beside the one the resume starts.
  CancelInvoke("ContinuePatrol");
}

void EnemyCharacter::ResumeAction() {
  // A defeated guard still hears the run events, so the state has to be tested here.
  if (guardState != StateDefeated) ContinuePatrol();
}

void EnemyCharacter::OnRunHalted(GameEvent& /*event*/) { CancelActionTimers(); }
void EnemyCharacter::OnRunResumed(GameEvent& /*event*/) { ResumeAction(); }

void EnemyCharacter::PlayClip(const Ref<engine::AudioClip>& clip) {
  if (clip == nullptr) return;
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

// --- Class-wide ----------------------------------------------------------------------------------------

void EnemyCharacter::ResetClassWide() {
  // These values must match the initial ones in the class, or a reset would leave the alarm
  // different from a fresh start.
  hurryAll = false;
  hurryFactor = 0.7f;
  defeated_.Clear();
}

void EnemyCharacter::RegisterClassWideReset() {
  engine::Engine::AddResetHook("EnemyCharacter.classWide", [] { ResetClassWide(); });
  EventBus::AddClassWideReset("EnemyCharacter", [] { ResetClassWide(); });
}

// ContinuePatrol is bound under the same text that Invoke and CancelInvoke use, so a rename has to
// change both.
void EnemyCharacter::Describe(engine::TypeBuilder<EnemyCharacter>& t) {
  t.Field("guardType", &EnemyCharacter::guardType)
      .Field("reverseAtEnd", &EnemyCharacter::reverseAtEnd)
      .Field("waypoints", &EnemyCharacter::waypoints)
      .Field("guardState", &EnemyCharacter::guardState)
      .Field("alertClip", &EnemyCharacter::alertClip)
      .Field("fullAlertClip", &EnemyCharacter::fullAlertClip)
      .Field("alertMarker", &EnemyCharacter::alertMarker)
      .Field("fullAlertMarker", &EnemyCharacter::fullAlertMarker)
      .Field("waypointIndex", &EnemyCharacter::waypointIndex)
      .Field("commandIndex", &EnemyCharacter::commandIndex)
      .Field("guardAudio", &EnemyCharacter::guardAudio)
      .Method("ContinuePatrol", &EnemyCharacter::ContinuePatrol)
      .Method("CancelActionTimers", &EnemyCharacter::CancelActionTimers)
      .Method("ResumeAction", &EnemyCharacter::ResumeAction)
      .Method("Alert", &EnemyCharacter::Alert)
      .Method("EnterFullAlert", &EnemyCharacter::EnterFullAlert)
      .Method("CalmDown", &EnemyCharacter::CalmDown)
      .Method("RemoveMissingWaypoints", &EnemyCharacter::RemoveMissingWaypoints)
      .Method("ReverseWaypoints", &EnemyCharacter::ReverseWaypoints);
}
