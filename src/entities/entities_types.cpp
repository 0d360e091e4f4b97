#include "entities/entities_types.h"

#include "entities/base/character_base.h"
#include "entities/base/entity.h"
#include "entities/base/grid_actor.h"
#include "entities/detection/detection_zone.h"
#include "entities/effects/gameplay_effects.h"

void RegisterEntitiesTypes(engine::TypeRegistry& registry) {
  registry.Register<Entity>()
      .Register<GridActor>()
      .Register<CharacterBase>()
      .Register<DetectionZone>()
      .Register<GameplayEffects>();
}
