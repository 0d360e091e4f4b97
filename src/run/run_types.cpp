/*
 * Adds the game session to the type registry passed in.
 */
#include "run/run_types.h"

#include "run/session/game_session.h"

void RegisterRunTypes(engine::TypeRegistry& registry) { registry.Register<GameSession>(); }
