/*
 * Runs the guard as two timer chains that share its state. ContinuePatrol plans a route to the
 * current waypoint and starts FollowPath, whose PathStep books the next FollowPath by name until
 * the route is used up and OnPathEnd takes over. Wander books itself again after each pause, apart
 * from the walk. SetWatching is where the detection zone and both signs change together. The timed
 * methods test for the defeated state first, so a late timer does nothing.
 */
#include "entities/guards/roaming_enemy.h"

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "entities/character/path_node.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

using engine::Ref;
using engine::Vector3;

void RoamingEnemy::Start() {
  EnemyCharacter::Start();
  ScheduleWander(0.0f);
}

void RoamingEnemy::SetWatching(bool watching) {
  if (guardState == StateDefeated) return;
  if (detectionZone != nullptr) {
    // The component first when showing, last when hiding, so the zone is never shown disabled.
    if (watching) detectionZone->set_enabled(true);
    detectionZone->gameObject()->SetActive(watching);
    if (!watching) detectionZone->set_enabled(false);
  }
  if (watchSign != nullptr) watchSign->SetActive(watching);
  if (walkSign != nullptr) walkSign->SetActive(!watching);
}

void RoamingEnemy::ShowDetection() { SetWatching(true); }
void RoamingEnemy::HideDetection() { SetWatching(false); }

void RoamingEnemy::ContinuePatrol() {
  if (guardState == StateDefeated || waypoints.Count() == 0) return;
  Ref<PatrolWaypoint> target = CurrentWaypoint();
  if (target == nullptr) return;
  HideDetection();
  // One walk at a time, as the plain guard keeps it.
  CancelInvoke("FollowPath");
  // A pending wait must go too, or it would plan the route again in the middle of the walk started
  // here.
  CancelInvoke("ContinuePatrol");
  path = FindPath(target->UpdateCell());
  if (path == nullptr) {
    LogNoRoute();
    return;
  }
  FollowPath();
  HideDetection();
}

void RoamingEnemy::FollowPath() {
  RunPathStep([this] { PathStep(); });
}

void RoamingEnemy::PathStep() {
  if (guardState == StateDefeated) return;
  const float row = transform()->position().z * InverseCellSize.z;
  // A guard farther ahead than the look-ahead neither steps nor rolls for a pause, but still books
  // its next try below, so it starts moving once the player is near enough.
  if (row <= PlayerCharacter::CurrentCell().z + static_cast<float>(TrackManager::LookAhead)) {
    // Rolled anew on every step, so pauses can follow one another: a roll of 19 pauses, a roll of
    // 20 walks.
    if (engine::Random::Range(0, 100) < PauseChance) {
      // A pause: the guard stands and watches for this interval; the route waits.
      ShowDetection();
    } else {
      HideDetection();
      // The last node is removed by the step that walks to it, so arrival is noticed on a later
      // call, after at least one more interval.
      if (!path || path->Empty()) {
        OnPathEnd();
        return;
      }
      // The step may plan a new path; the node is taken out of the list it came from.
      Path walking = path;
      engine::Ptr<PathNode> node = (*walking)[0];
      const Vector3 cell = UpdateCell();
      // The node holds an absolute cell and Step takes a difference: from x 4 to a node at x 5 it
      // gets 1.
      Step(node->x - engine::CastToInt(cell.x), node->y - engine::CastToInt(cell.y),
           node->z - engine::CastToInt(cell.z));
      walking->Remove(node);
    }
  }
  Invoke("FollowPath", actionInterval * DurationFactor());
}

void RoamingEnemy::OnPathEnd() {
  if (guardState == StateDefeated) return;
  ShowDetection();
  Ref<RoamingEnemy> self(this);
  // The callback holds a Ref and tests it, since the guard may be gone by the time a waypoint is
  // dropped.
  ArriveAtWaypoint(DurationFactor(), [self](const Ref<PatrolWaypoint>& dropped) {
    engine::Object::Destroy(dropped->gameObject());
    if (self != nullptr) self->ShowDetection();
  });
}

// Unlike the plain guard it never adds a home waypoint: its patrol brings it back.
void RoamingEnemy::GoToCell(int x, int y, int z) {
  if (guardState == StateDefeated) return;
  Ref<PatrolWaypoint> target = MakeWaypoint(RoamingTargetResource, GridEntity::CellToWorld(x, y, z));
  if (target == nullptr) return;
  InsertWaypoint(target);
  // The insertion comes first because ContinuePatrol reads the current waypoint. ContinuePatrol
  // also hides the detection, so showing it has to come last.
  ContinuePatrol();
  ShowDetection();
}

void RoamingEnemy::Wander() {
  if (guardState == StateDefeated) return;
  wandering = true;
  EnemyCharacter::GoToCell(UpdateCell());
  ScheduleWander(stepDuration);
}

void RoamingEnemy::ScheduleWander(float extra) {
  // With the default delays a roll of 4 s and an extra of 0.5 s gives 4.5 s; Start passes no
  // extra.
  Invoke("Wander", engine::Random::Range(minWanderDelay, maxWanderDelay) + extra);
}

bool RoamingEnemy::Defeat(bool force) {
  // When the base refuses the defeat, the wander timer is left running.
  if (!EnemyCharacter::Defeat(force)) return false;
  CancelInvoke("Wander");
  return true;
}

void RoamingEnemy::Describe(engine::TypeBuilder<RoamingEnemy>& t) {
  t.Field("minWanderDelay", &RoamingEnemy::minWanderDelay)
      .Field("maxWanderDelay", &RoamingEnemy::maxWanderDelay)
      .Field("walkSign", &RoamingEnemy::walkSign)
      .Field("watchSign", &RoamingEnemy::watchSign)
      .Field("wandering", &RoamingEnemy::wandering)
      .Method("ShowDetection", &RoamingEnemy::ShowDetection)
      .Method("HideDetection", &RoamingEnemy::HideDetection)
      .Method("Wander", &RoamingEnemy::Wander);
}
