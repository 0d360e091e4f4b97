#include "entities/entities_types.h"

#include "engine/loop/engine.h"
#include "entities/character/character_base.h"
#include "entities/detection/detection_cell.h"
#include "entities/detection/detection_zone.h"
#include "entities/detection/fixed_detection_cell.h"
#include "entities/detection/permissive_detection_cell.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"
#include "entities/guards/patrol_waypoint.h"
#include "entities/noise/noise_emitter.h"
#include "entities/pickers/cell_target_picker.h"
#include "entities/pickers/height_culled_entity.h"
#include "entities/pickers/teleport_target_picker.h"
#include "entities/pickers/throw_target_picker.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/pickups/notifying_pickup.h"
#include "entities/pickups/pickup_base.h"
#include "entities/pickups/power_up_pickup.h"
#include "entities/pickups/simple_pickup.h"
#include "entities/pickups/treasure_chest.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "entities/player/player_resets.h"
#include "entities/powerups/chunk_effect_power_up.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/powerups/power_up_trigger.h"
#include "entities/powerups/spawn_power_up.h"
#include "entities/powerups/time_slow_power_up.h"
#include "entities/triggers/checkpoint.h"
#include "entities/triggers/reward_trigger.h"
#include "world/grid/entity.h"
#include "world/grid/entity_collection.h"
#include "world/grid/grid_actor.h"
#include "world/track/track_hooks.h"

void RegisterEntitiesTypes(engine::TypeRegistry& registry) {
  registry.Register<Entity>()
      .Register<GridActor>()
      .Register<CharacterBase>()
      .Register<EntityCollection>()
      .Register<DetectionZone>()
      .Register<DetectionCell>()
      .Register<PermissiveDetectionCell>()
      .Register<FixedDetectionCell>()
      .Register<GameplayEffects>()
      .Register<PlayerCharacter>()
      .Register<PlayerClone>()
      .Register<ClonePowerUp>()
      .Register<CellTargetPicker>()
      .Register<TeleportTargetPicker>()
      .Register<ThrowTargetPicker>()
      .Register<HeightCulledEntity>()
      .Register<EnemyCharacter>()
      .Register<PatrolWaypoint>()
      .Register<NoiseEmitter>()
      .Register<PowerUpTrigger>()
      .Register<PowerUpSlot>()
      .Register<InvisibilityPowerUp>()
      .Register<ChunkEffectPowerUp>()
      .Register<SpawnPowerUp>()
      .Register<TimeSlowPowerUp>()
      .Register<PowerUpPickup>()
      .Register<RewardTrigger>()
      .Register<Checkpoint>()
      .Register<GoalPickup>()
      .Register<PickupBase>()
      .Register<SimplePickup>()
      .Register<NotifyingPickup>()
      .Register<TreasureChest>();
  // The track below asks for the current player, names a starting level through the effects' popup and
  // pauses the guards of chunks the player leaves.
  TrackHooks::currentPlayer = [] { return engine::Ref<GridActor>(PlayerCharacter::Current()); };
  TrackHooks::currentPlayerCell = [] { return PlayerCharacter::CurrentCell(); };
  TrackHooks::showPopup = [](const std::string& text, engine::Ref<engine::AudioClip> clip) {
    if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr)
      effects->ShowPopupWithSound(text, clip);
  };
  TrackHooks::pausedActorType = &EnemyCharacter::StaticType();
  RegisterPlayerResets();
  NoiseEmitter::RegisterClassWideReset();
  EnemyCharacter::RegisterClassWideReset();
}
