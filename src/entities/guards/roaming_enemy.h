#pragma once
// The roaming guard: it watches only while it stands (at a waypoint, or in a random pause of its walk) and
// walks with its detection hidden; from time to time it stops where it is and looks around.
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "entities/guards/enemy_character.h"

class RoamingEnemy : public EnemyCharacter {
  ENGINE_OBJECT(RoamingEnemy, EnemyCharacter)

 public:
  // The temporary waypoint of a visit or a wander pause.
  static inline const char* const RoamingTargetResource = "Guards/RoamingTarget";
  // Out of 100 path steps, how many are pauses with the detection shown.
  static constexpr int PauseChance = 20;

  float minWanderDelay = 1.0f;
  float maxWanderDelay = 10.0f;
  // Shown while the guard walks with its detection hidden.
  engine::Ref<engine::GameObject> walkSign;
  // Shown while its detection is shown.
  engine::Ref<engine::GameObject> watchSign;
  bool wandering = false;

  // The guard's patrol and the first wander pause, after a random delay.
  void Start() override;

  void ShowDetection();
  void HideDetection();
  // A pause at the own cell; again after a random delay for as long as the guard is in play.
  void Wander();

  void ContinuePatrol() override;
  void OnPathEnd() override;
  void FollowPath() override;
  using EnemyCharacter::GoToCell;
  void GoToCell(int x, int y, int z) override;
  // A knocked-out guard stops wandering: it never shows its detection again.
  bool Defeat(bool force) override;

  static void Describe(engine::TypeBuilder<RoamingEnemy>& t);

 private:
  void PathStep();
  // The zone and the two signs; nothing for a knocked-out guard.
  void SetWatching(bool watching);
  void ScheduleWander(float extra);
};
