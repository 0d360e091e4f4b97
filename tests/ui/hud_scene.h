#pragma once
// A run HUD on a small scene: a navigator over sixteen panels, the track, the session and the sound
// manager, with helpers to make HUD widgets, clips and wait for what a tween shows.
#include <functional>
#include <memory>
#include <string>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"
#include "world/track/track_manager.h"

class HudScene : public GameFixture {
 protected:
  engine::Ref<TrackManager> track;
  engine::Ref<GameSession> session;
  engine::Ref<SoundManager> sound;

  void SetUp() override {
    GameFixture::SetUp();
    engine::AudioLog::Current().SetRecording(true);
    // The bus first: a bus waking later clears the class-wide play state (the power-up slot among it).
    EventBus::Instance();
    auto navigator = engine::GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    for (int i = 0; i < 16; ++i)
      navigator->panels.Add(engine::GameObject::Create("Panel")->AddComponent<ScreenPanel>());
    track = engine::GameObject::Create("Track")->AddComponent<TrackManager>();
    session = engine::GameObject::Create("Session")->AddComponent<GameSession>();
    session->coinEffect = engine::GameObject::Create("CoinBurst")->AddComponent<engine::ParticleSystem>();
    auto soundObject = engine::GameObject::Create("Sound");
    soundObject->AddComponent<engine::AudioSource>();
    sound = soundObject->AddComponent<SoundManager>();
    sound->interfaceClip = Clip("Audio/interface");
  }

  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    engine::Object& clip = engine().AdoptAsset(std::make_unique<engine::AudioClip>(name, 0.2f));
    return engine::Ref<engine::AudioClip>(static_cast<engine::AudioClip*>(&clip));
  }
  static int OneShots(const std::string& clip) {
    return engine::AudioLog::Current().Count(engine::AudioEvent::Kind::PlayOneShot, clip);
  }
  // A widget on a new object, its fields set before it wakes.
  template <class T>
  engine::Ref<T> Widget(const std::string& name, const std::function<void(T&)>& setUp = nullptr) {
    auto go = engine::GameObject::Create(name);
    go->SetActive(false);
    engine::Ref<T> widget = go->template AddComponent<T>();
    if (setUp) setUp(*widget.Get());
    go->SetActive(true);
    return widget;
  }
  static float ScaleOf(const engine::Ref<engine::GameObject>& go) { return go->transform()->localScale().x; }
  // Frames until pred holds, failing the test when two seconds of play pass first.
  void WaitFor(const std::function<bool()>& pred, const std::string& what) {
    ASSERT_TRUE(RunUntil(pred, 2.0f)) << "waited two seconds for " << what;
  }
};
