/*
 * Runs the engine fixture's SetUp first and then registers the game's types, room by room, in the
 * global registry. A derived fixture with its own SetUp must call this one before it adds game
 * components, as the fixtures of the service tests do.
 */
#pragma once
// The engine fixture with every game type registered, for the game rooms' tests.
#include "core/core_types.h"
#include "engine/testing/engine_fixture.h"
#include "entities/entities_types.h"
#include "progression/progression_types.h"
#include "run/run_types.h"
#include "services/services_types.h"
#include "ui/ui_types.h"
#include "world/world_types.h"

class GameFixture : public engine::EngineFixture {
 protected:
  void SetUp() override {
    engine::EngineFixture::SetUp();
    RegisterCoreTypes(engine::TypeRegistry::Global());
    RegisterServicesTypes(engine::TypeRegistry::Global());
    RegisterWorldTypes(engine::TypeRegistry::Global());
    RegisterEntitiesTypes(engine::TypeRegistry::Global());
    RegisterProgressionTypes(engine::TypeRegistry::Global());
    RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterRunTypes(engine::TypeRegistry::Global());
  }
};
