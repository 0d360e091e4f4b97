/*
 * Fills a type registry with the gameplay classes and connects the track and camera layers to
 * them. Those layers declare static hooks, and the assignments here fill them with small functions
 * that look up the player, the effects or a character's event at the moment of the call, so the
 * lower layers need no entity headers. State kept in static members outlives the objects of a
 * scene, so resets for it are registered with the engine as well. Everything starts from one
 * public function, which registers its own long list, sets the hooks and then runs the helpers and
 * the class-wide registrations.
 */
#include "entities/entities_types.h"

#include "engine/loop/engine.h"
#include "entities/behaviours/blinker.h"
#include "entities/behaviours/fixed_rotation.h"
#include "entities/behaviours/idle_behaviours.h"
#include "entities/behaviours/material_swapper.h"
#include "entities/behaviours/spinner.h"
#include "entities/behaviours/texture_scroller.h"
#include "entities/behaviours/transform_translator.h"
#include "entities/character/character_base.h"
#include "entities/debug/debug_keyboard_mover.h"
#include "entities/debug/debug_raycast_picker.h"
#include "entities/debug/developer_tools.h"
#include "entities/debug/frame_time_overlay.h"
#include "entities/detection/detection_cell.h"
#include "entities/detection/detection_zone.h"
#include "entities/detection/fixed_detection_cell.h"
#include "entities/detection/permissive_detection_cell.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"
#include "entities/guards/lookout_enemy.h"
#include "entities/guards/path_follower_enemy.h"
#include "entities/guards/patrol_waypoint.h"
#include "entities/guards/restricted_enemy.h"
#include "entities/guards/roaming_enemy.h"
#include "entities/guards/simple_enemy.h"
#include "entities/lights/light_follower.h"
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
#include "entities/spawning/table_spawner.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "entities/player/player_resets.h"
#include "entities/boosts/boost_trigger.h"
#include "entities/boosts/cloak_boost.h"
#include "entities/boosts/slow_time_boost.h"
#include "entities/boosts/stealth_boost.h"
#include "entities/boosts/timed_boost.h"
#include "entities/boosts/timed_item_base.h"
#include "entities/powerups/chunk_effect_power_up.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/powerups/power_up_trigger.h"
#include "entities/powerups/spawn_power_up.h"
#include "entities/powerups/time_slow_power_up.h"
#include "entities/scene/chunk_name_display.h"
#include "entities/scene/keep_alive.h"
#include "entities/scene/light_preset_trigger.h"
#include "entities/scene/look_at_player.h"
#include "entities/scene/scene_reloader.h"
#include "entities/snapshot/snapshot_camera.h"
#include "entities/triggers/alarm_trigger.h"
#include "entities/triggers/checkpoint.h"
#include "entities/triggers/controls_invert_trigger.h"
#include "entities/triggers/heavy_step_trigger.h"
#include "entities/triggers/one_time_flag_trigger.h"
#include "entities/triggers/prefs_child_toggle.h"
#include "entities/triggers/random_child_activator.h"
#include "entities/triggers/reward_trigger.h"
#include "entities/triggers/step_trigger.h"
#include "entities/triggers/third_buff_trigger.h"
#include "world/grid/entity.h"
#include "world/grid/entity_collection.h"
#include "world/grid/grid_actor.h"
#include "world/camera/camera_follow.h"
#include "world/track/track_hooks.h"

namespace {

// The scene helpers, the light blend and the small behaviours scenes attach to objects.
void RegisterSceneBehaviours(engine::TypeRegistry& registry) {
  registry.Register<LightFollower>()
      .Register<SceneReloader>()
      .Register<LookAtPlayer>()
      .Register<ChunkNameDisplay>()
      .Register<LightPresetTrigger>()
      .Register<KeepAlive>()
      .Register<MaterialSwapper>()
      .Register<FixedRotation>()
      .Register<Spinner>()
      .Register<TransformTranslator>()
      .Register<TextureScroller>()
      .Register<Blinker>()
      .Register<IdleBehaviour>()
      .Register<InertBehaviour>();
  // Registering the type covers its instances only. What the class holds statically needs a reset
  // of its own, which the class registers itself instead of joining a shared function as the
  // boosts do.
  KeepAlive::RegisterClassWideReset();
}

// The timed boosts and the floor tiles; what they leave class-wide goes with the scene.
void RegisterBoostsAndTiles(engine::TypeRegistry& registry) {
  registry.Register<TimedItemBase>()
      .Register<TimedBoost>()
      .Register<StealthBoost>()
      .Register<CloakBoost>()
      .Register<SlowTimeBoost>()
      .Register<BoostTrigger>()
      .Register<StepTrigger>()
      .Register<AlarmTrigger>()
      .Register<ThirdBuffTrigger>()
      .Register<ControlsInvertTrigger>()
      .Register<HeavyStepTrigger>();
  // One function serves both registrations below, so an engine reset and a scene load restore the
  // same set of classes. It captures nothing, so it can run long after this function has returned.
  // A class in the chain above that gains static state needs its reset added here.
  auto reset = [] {
    TimedBoost::ResetClassWide();
    BoostTrigger::ResetClassWide();
    StepTrigger::ResetClassWide();
  };
  // The name mentions TimedBoost alone, but the hook also resets BoostTrigger and StepTrigger.
  engine::Engine::AddResetHook("TimedBoost.classWide", reset);
  // Without this second registration, static values left by one scene would still be in force when
  // the next one starts.
  engine::Engine::AddSceneLoadHook("TimedBoost.classWide", reset);
}

}  // namespace

// The hooks are plain assignments, so a repeated call replaces them, while the reset registrations
// are made again each time.
void RegisterEntitiesTypes(engine::TypeRegistry& registry) {
  // Each Register call returns something that accepts the next, so one type is one link. Derived
  // guards have links of their own beside EnemyCharacter, and a new class has to be added to one
  // of these chains.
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
      .Register<RoamingEnemy>()
      .Register<SimpleEnemy>()
      .Register<PathFollowerEnemy>()
      .Register<LookoutEnemy>()
      .Register<RestrictedEnemy>()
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
      .Register<TreasureChest>()
      .Register<TableSpawner>();
  // The result snapshot and the developer tools.
  registry.Register<SnapshotCamera>()
      .Register<FrameTimeOverlay>()
      .Register<DebugKeyboardMover>()
      .Register<DebugRaycastPicker>();
  // The flag is static, so no object's destruction clears it. Unlike the boosts' state, it is
  // registered here for the engine reset only, not for scene loads.
  engine::Engine::AddResetHook("DeveloperTools.enabled", [] { DeveloperTools::enabled = false; });
  // The lesson popup's trigger and the in-level triggers of the two offers.
  registry.Register<OneTimeFlagTrigger>().Register<PrefsChildToggle>().Register<RandomChildActivator>();
  // The track below asks for the current player, names a starting level through the effects' popup and
  // pauses the guards of chunks the player leaves.
  TrackHooks::currentPlayer = [] { return engine::Ref<GridActor>(PlayerCharacter::Current()); };
  // Runs at each request, so the track gets the cell of that moment and not the one at
  // registration.
  TrackHooks::currentPlayerCell = [] { return PlayerCharacter::CurrentCell(); };
  TrackHooks::showPopup = [](const std::string& text, engine::Ref<engine::AudioClip> clip) {
    // The instance is looked up for every popup instead of being kept, since it can change or be
    // absent. With none present, the text and its sound are dropped silently.
    if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr)
      effects->ShowPopupWithSound(text, clip);
  };
  // The hook keeps this address after the function returns, so StaticType must return a reference
  // to an object that lives on, not a temporary.
  TrackHooks::pausedActorType = &EnemyCharacter::StaticType();
  // The camera below follows a character's own move event.
  CameraFollow::movedEventOf = [](const engine::Ref<GridActor>& actor) -> CameraFollow::MovedEvent* {
    // A grid actor need not be a character: StartGate derives from GridActor directly, so the cast
    // yields null for it and the camera is given no event.
    engine::Ref<CharacterBase> character = actor.As<CharacterBase>();
    // Points into the character itself and not at a copy, so handlers added through it hear that
    // character's moves. The pointer is valid only as long as the character lives.
    return character != nullptr ? &character->Moved : nullptr;
  };
  RegisterPlayerResets();
  RegisterSceneBehaviours(registry);
  RegisterBoostsAndTiles(registry);
  NoiseEmitter::RegisterClassWideReset();
  // A raised alarm is static and would otherwise carry over to the guards of the next scene. With
  // timeFactorA at 1 and hurryFactor at 0.7, a stepDuration of 0.5 would give a first hop stage of
  // 0.5 x 0.7 x 0.4 = 0.14 seconds instead of 0.2. Handlers of the shared defeat event are cleared
  // by the same reset.
  EnemyCharacter::RegisterClassWideReset();
}
