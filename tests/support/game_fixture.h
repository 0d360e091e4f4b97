#pragma once
// The engine fixture with every game type registered, for the game rooms' tests.
#include "core/core_types.h"
#include "engine/testing/engine_fixture.h"

class GameFixture : public engine::EngineFixture {
 protected:
  void SetUp() override {
    engine::EngineFixture::SetUp();
    RegisterCoreTypes(engine::TypeRegistry::Global());
  }
};
