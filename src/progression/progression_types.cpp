#include "progression/progression_types.h"

#include "engine/loop/engine.h"
#include "progression/bootstrap/game_bootstrap.h"
#include "progression/objectives/objective_manager.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry) {
  registry.Register<ObjectiveManager>().Register<GameBootstrap>();
  engine::Engine::AddResetHook("GameBootstrap.developerKeys", [] { GameBootstrap::developerKeys = false; });
}
