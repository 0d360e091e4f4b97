/*
 * Enters the world's component and asset types in the type registry it is handed, and gives the
 * engine hooks that put class-wide world state back. One entry point does it all: a long
 * registration chain, then the file-local helper for the props on the same registry, then the
 * reset hooks. No state is kept here; the registry belongs to the caller, and the hooks act on
 * statics of the classes they name.
 */
#include "world/world_types.h"

#include "engine/loop/engine.h"
#include "world/blocks/kind_minus_one_block.h"
#include "world/blocks/kind_minus_two_block.h"
#include "world/blocks/kind_one_block.h"
#include "world/blocks/kind_three_block.h"
#include "world/blocks/kind_two_block.h"
#include "world/blocks/level_block.h"
#include "world/camera/camera_follow.h"
#include "world/camera/camera_shake.h"
#include "world/gates/start_gate.h"
#include "world/grid/cell_move_notifier.h"
#include "world/grid/grid_entity.h"
#include "world/levels/level_catalog_asset.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/levels/level_set_asset.h"
#include "world/lights/light_controller.h"
#include "world/props/bobbing_motion.h"
#include "world/props/draggable_block.h"
#include "world/props/empty_template_behaviour.h"
#include "world/props/empty_update_behaviour.h"
#include "world/props/inert_entity.h"
#include "world/props/material_color_cycler.h"
#include "world/props/mesh_combiner.h"
#include "world/props/prop_motion.h"
#include "world/props/prop_random.h"
#include "world/props/motion_settings.h"
#include "world/props/random_interval_animator.h"
#include "world/props/random_interval_animator_once.h"
#include "world/props/scrolling_texture.h"
#include "world/props/sound_tween_effect.h"
#include "world/props/transform_oscillator.h"
#include "world/props/tween_mover.h"
#include "world/props/tween_rotator.h"
#include "world/spawning/spawn_table.h"
#include "world/track/edge_piece.h"
#include "world/track/floor_prop.h"
#include "world/track/height_marker.h"
#include "world/track/sunken_cell.h"
#include "world/track/track_chunk.h"
#include "world/track/track_manager.h"
#include "world/track/track_section.h"

namespace {

// The animated props the scenes and chunks place.
void RegisterPropTypes(engine::TypeRegistry& registry) {
  // Each Register call hands back something the next one can be called on, so a new prop type
  // joins as one more link before the semicolon, with its header included above.
  registry.Register<PropMotion>()
      .Register<BobbingMotion>()
      .Register<TransformOscillator>()
      .Register<InertEntity>()
      .Register<RandomIntervalAnimator>()
      .Register<RandomIntervalAnimatorOnce>()
      .Register<TweenMover>()
      .Register<TweenRotator>()
      .Register<ScrollingTexture>()
      .Register<MaterialColorCycler>()
      .Register<MeshCombiner>()
      .Register<DraggableBlock>()
      .Register<MotionSettings>()
      .Register<SoundTweenEffect>()
      .Register<EmptyUpdateBehaviour>()
      .Register<EmptyTemplateBehaviour>();
}

}  // namespace

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<GridEntity>()
      .Register<CellMoveNotifier>()
      .Register<LevelBlock>()
      .Register<KindMinusTwoBlock>()
      .Register<KindMinusOneBlock>()
      .Register<KindOneBlock>()
      .Register<KindTwoBlock>()
      .Register<KindThreeBlock>()
      .Register<HeightMarker>()
      .Register<SunkenCell>()
      .Register<EdgePiece>()
      .Register<FloorProp>()
      .Register<TrackChunk>()
      .Register<TrackManager>()
      .Register<TrackSection>()
      // The gates the track lays out, the scene's lights and its camera.
      .Register<StartGate>()
      .Register<LightController>()
      .Register<CameraFollow>()
      .Register<CameraShake>()
      .Register<LevelDescriptor>()
      .Register<LevelSetAsset>()
      .Register<LevelCatalogAsset>()
      .Register<LevelDefinition>();
  // The props go into the same registry the chain above filled, so a type belongs in one of the
  // two chains and not in both.
  RegisterPropTypes(registry);
  // The hook lambdas capture nothing and reach their state through static calls, so they can run
  // long after this function has returned. The string names the state that is reset.
  engine::Engine::AddResetHook("PropRandom", [] { PropRandom::Reset(); });
  engine::Engine::AddResetHook("SpawnTable.entries", [] { SpawnTable::Reset(); });
  // CellMoved is one event shared by the whole class. Clearing it drops handlers added before a
  // reset, which would otherwise still be called by moves after it.
  engine::Engine::AddResetHook("CellMoveNotifier.CellMoved", [] { CellMoveNotifier::CellMoved().Clear(); });
}
