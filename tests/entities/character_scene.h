#pragma once
// A small piece of track built from text, a test character standing on it, and the scene objects the
// moves reach (navigator on the start screen, sound, effects, event system).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/content_library.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "entities/character/character_base.h"
#include "entities/effects/gameplay_effects.h"
#include "ui/navigator/screen_navigator.h"
#include "world/track/track_manager.h"

// Enters everything but blocked cells and cells without floor; reads the touch as the player does.
class Walker : public CharacterBase {
  ENGINE_OBJECT(Walker, CharacterBase)

 public:
  bool readTouch = true;
  std::vector<std::string> encounters;

  void Update() override {
    if (readTouch) ReadSwipeInput();
  }
  bool IsWalkable(int cellCode) override { return cellCode != -1 && cellCode != -2; }
  void InteractWith(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override {
    encounters.push_back(entity->gameObject()->name() + " " + std::to_string(dx) + "," + std::to_string(dy) + "," +
                         std::to_string(dz) + " code " + std::to_string(cellCode));
    CharacterBase::InteractWith(entity, dx, dy, dz, cellCode);
  }
  void InteractAfterWarp(engine::Ref<Entity> entity, int dx, int dy, int dz, int cellCode) override {
    encounters.push_back("after warp " + entity->gameObject()->name() + " " + std::to_string(dx) + "," + std::to_string(dy) + "," +
                         std::to_string(dz) + " code " + std::to_string(cellCode));
  }
};

struct MovedRecord {
  engine::Vector3 target;
  float duration;
  float at;  // game time
};

class CharacterScene : public GameFixture {
 protected:
  engine::Ref<TrackManager> track;
  engine::Ref<TrackChunk> chunk;
  engine::Ref<ScreenNavigator> navigator;
  engine::Ref<engine::EventSystem> eventSystem;
  engine::Ref<GameplayEffects> effects;
  engine::Ref<Walker> walker;
  std::vector<MovedRecord> moves;

  void SetUp() override {
    GameFixture::SetUp();
    engine::ContentLibrary::Mount(BRINDLEFOX_SOURCE_DIR "/content", engine::TypeRegistry::Global());
    BuildScene();
  }

  // The scene objects, in the active scene; again after a scene load to play on in the new scene.
  virtual void BuildScene() {
    auto sound = engine::GameObject::Create("Sound");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<SoundManager>();
    eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    navigator = engine::GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    for (int i = 0; i < 16; ++i)
      navigator->panels.Add(engine::GameObject::Create("Panel" + std::to_string(i))->AddComponent<ScreenPanel>());
    effects = engine::GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    // The tint a slow motion shows, as every play scene has it.
    effects->overlayTint = engine::GameObject::Create("OverlayTint")->AddComponent<engine::Image>();
    track = engine::GameObject::Create("Track")->AddComponent<TrackManager>();
  }

  // Rows from the entry side; one character per column, x = -4 first (see chunk_text.h). `furnish` puts
  // the chunk's own objects under it before it is built, as authored content has them.
  void Track(std::vector<std::string> rows, const std::function<void(engine::Ref<TrackChunk>)>& furnish = {}) {
    chunk = engine::GameObject::Create("Chunk")->AddComponent<TrackChunk>();
    if (furnish) furnish(chunk);
    chunk->patternText = engine::List<std::string>(std::move(rows));
    chunk->BuildFromText();
    track->RegisterChunk(chunk);
  }

  // A character on the cell, at the track's height there unless told; its Start runs at the next frame.
  engine::Ref<Walker> Place(int x, int z, float y = -1000.0f) {
    auto go = engine::GameObject::Create("Walker");
    const float height = y > -999.0f ? y : track->GetHeight(x, 0, z);
    go->transform()->set_position(engine::Vector3(static_cast<float>(x) * 9, height, static_cast<float>(z) * 9));
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    walker = go->AddComponent<Walker>();
    walker->model = model;
    walker->bumpClip = Clip("Audio/bump");
    walker->dashClip = Clip("Audio/dash");
    walker->landClip = Clip("Audio/land");
    walker->AddMovedHandler(engine::EventOwner(), [this](engine::Vector3 target, float duration) {
      moves.push_back({target, duration, engine::Time::time()});
    });
    return walker;
  }

  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    engine::Object& clip = engine().AdoptAsset(std::make_unique<engine::AudioClip>(name, 0.1f));
    return engine::Ref<engine::AudioClip>(static_cast<engine::AudioClip*>(&clip));
  }
  int OneShots(const std::string& clip) {
    return engine::AudioLog::Current().Count(engine::AudioEvent::Kind::PlayOneShot, clip);
  }
  engine::Vector3 Cell() { return walker->UpdateCell(); }
  bool Tweening() { return engine::tween::IsTweening(walker->gameObject()); }
  // Frames until the walker stands still; false when it is still moving after `seconds`.
  bool Settle(float seconds = 3.0f) {
    return RunUntil([this] { return !Tweening(); }, seconds);
  }
};
