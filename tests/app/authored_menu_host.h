#pragma once
// The authored content's menu scene played through a GameHost with a NullFrontEnd on the fixture's engine:
// a key script goes in, frames run on the fixture's clock, and the last view comes out as the terminal
// would draw it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "app/game_host.h"
#include "app/input_script.h"
#include "app/null_front_end.h"
#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/content_loader.h"

class AuthoredMenuHost : public GameFixture {
 protected:
  std::unique_ptr<app::NullFrontEnd> frontEnd;
  std::unique_ptr<app::GameHost> host;
  double clock = 0;

  // The menu scene past its first run, settled on its first screen.
  void EnterMenu() {
    engine::ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
    engine::PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
    LoadSceneNow("menu");
    RunFor(0.6f);
  }
  void TearDown() override {
    host.reset();
    GameFixture::TearDown();
  }
  void Drive(const std::string& script) {
    const app::InputScript parsed = app::ParseInputScript(script);
    ASSERT_TRUE(parsed.ok());
    frontEnd = std::make_unique<app::NullFrontEnd>(parsed.events);
    host = std::make_unique<app::GameHost>(*frontEnd);
    host->Attach(engine());
  }
  void PlayUntil(double until) {
    for (; clock < until; clock += 1.0 / 60.0) host->Frame(clock, 1.0 / 60.0);
  }
};
