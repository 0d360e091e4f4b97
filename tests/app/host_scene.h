#pragma once
// A small play scene driven through the front-end seam: a floor track, a navigator over sixteen panels on
// the start screen, the event system and sound, a character that reads the touch as the player does, and
// a GameHost with a NullFrontEnd attached to the fixture's engine, so keys go in and views come out
// exactly as in the runners.
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "app/game_host.h"
#include "app/null_front_end.h"
#include "core/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/content_loader.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "entities/character/character_base.h"
#include "entities/effects/gameplay_effects.h"
#include "ui/navigator/data_only_behaviour.h"
#include "ui/navigator/screen_navigator.h"
#include "world/track/track_manager.h"

// Enters every cell with floor; reads the touch every frame, as the player does.
class TouchWalker : public CharacterBase {
  ENGINE_OBJECT(TouchWalker, CharacterBase)

 public:
  void Update() override { ReadSwipeInput(); }
  bool IsWalkable(int cellCode) override { return cellCode != -1 && cellCode != -2; }
};

class HostScene : public GameFixture {
 protected:
  static constexpr float kSlide = 0.2f;

  engine::Ref<TrackManager> track;
  engine::Ref<ScreenNavigator> navigator;
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::unique_ptr<app::NullFrontEnd> frontEnd;
  std::unique_ptr<app::GameHost> host;
  double clock = 0;

  void SetUp() override {
    GameFixture::SetUp();
    engine::ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
    auto sound = engine::GameObject::Create("Sound");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<SoundManager>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    navigator = engine::GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    navigator->slideTime = kSlide;
    for (int i = 0; i < 16; ++i) {
      panels.push_back(engine::GameObject::Create("Panel" + std::to_string(i)));
      navigator->panels.Add(panels.back()->AddComponent<ScreenPanel>());
    }
    navigator->overlays.Add(engine::GameObject::Create("Overlay")->AddComponent<DataOnlyBehaviour>());
    track = engine::GameObject::Create("Track")->AddComponent<TrackManager>();
  }

  void TearDown() override {
    host.reset();
    GameFixture::TearDown();
  }

  // Rows from the entry side, x = -4 first (see chunk_text.h).
  void Track(std::vector<std::string> rows) {
    auto chunk = engine::GameObject::Create("Chunk")->AddComponent<TrackChunk>();
    chunk->patternText = engine::List<std::string>(std::move(rows));
    chunk->BuildFromText();
    track->RegisterChunk(chunk);
  }

  template <class T = TouchWalker>
  engine::Ref<T> Place(int x, int z, const std::string& name = "Walker") {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position(
        engine::Vector3(static_cast<float>(x) * 9, track->GetHeight(x, 0, z), static_cast<float>(z) * 9));
    return go->AddComponent<T>();
  }

  // The host over the fixture's engine, fed `script`; the navigator's first screen slides in.
  void Drive(const std::string& script = "", app::ViewSize size = {}) {
    const app::InputScript parsed = app::ParseInputScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front().ToString();
    frontEnd = std::make_unique<app::NullFrontEnd>(parsed.events, size);
    host = std::make_unique<app::GameHost>(*frontEnd);
    host->Attach(engine());
  }

  // Host frames until the host clock reaches `until` seconds.
  void PlayUntil(double until) {
    while (clock < until - 1e-9 && !host->stopped()) {
      host->Frame(clock, kFrame);
      clock += 1.0 / 60.0;
    }
  }
};
