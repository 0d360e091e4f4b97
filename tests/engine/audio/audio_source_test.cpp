/*
 * Drives audio sources frame by frame and checks how long they sound, what stops them and which
 * events they log. Each test creates a clip and a source, starts playback and advances time with
 * Step, since a source ends or moves on only as frames pass. The audio log is the record of what
 * was requested, played or rejected, while isPlaying and time show the current state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public EngineFixture {
 protected:
  // A frame length that adds up exactly, so durations land on frame boundaries.
  static constexpr float kTick = 0.125f;

  Ref<AudioClip> Clip(const std::string& name, float length) {
    // Ownership passes to the engine, so the returned Ref stays usable for as long as the engine
    // keeps the asset.
    return Ref<AudioClip>(
        static_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>(name, length))));
  }
  Ref<AudioSource> Source(const std::string& objectName, Ref<AudioClip> clip) {
    auto source = GameObject::Create(objectName)->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  // Frames of kTick until the source stops, at most `limit`.
  int TicksPlaying(const Ref<AudioSource>& s, int limit = 100) {
    // The limit ends the loop for a source that never stops; the result is then the limit, which
    // fails the comparison instead of hanging the run.
    int ticks = 0;
    while (s->isPlaying() && ticks < limit) {
      Step(kTick);
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(AudioSourceTest, APlayLastsTheClipLengthOverTheAbsolutePitchInRealTime) {
  struct Case {
    float pitch;
    int ticks;  // of 0.125 s, for a 1 s clip
  };
  // Ticks are length divided by absolute pitch and by 0.125. At pitch 0.5 the 1 s clip takes 2 s,
  // or 16 ticks; at -2 it takes 0.5 s, or 4, just as at 2.
  const Case cases[] = {{1.0f, 8}, {2.0f, 4}, {-2.0f, 4}, {0.5f, 16}};
  auto clip = Clip("Audio/land", 1.0f);
  for (const Case& c : cases) {
    auto source = Source("player", clip);
    source->pitch = c.pitch;
    source->Play();
    EXPECT_EQ(TicksPlaying(source), c.ticks) << "pitch " << c.pitch;
  }

  // Real time: neither the time scale nor the clamp on long frames holds a sound back.
  Time::set_timeScale(0.0f);
  // The scale is now zero, so scaled time would not move at all. The 0.75 s clip is still sounding
  // after 0.5 s and has ended after 1 s.
  auto source = Source("menu", Clip("Audio/jingle", 0.75f));
  source->Play();
  Step(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  Step(0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f) << "a finished clip is back at the start";
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
  auto source = Source("music", Clip("Audio/theme", 0.25f));
  source->loop = true;
  source->volume = 0.6f;
  source->Play();
  // Twenty times the clip's length, so the position has wrapped repeatedly.
  RunFor(5.0f, kTick);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GE(source->time(), 0.0f);
  EXPECT_LT(source->time(), 0.25f) << "the position wraps";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  const auto& events = AudioLog::Current().events();
  // Just one play and one stop: starting over inside a loop is not logged as a new play.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.at(0).kind, Kind::Play);
  EXPECT_EQ(events.at(0).clip, "Audio/theme");
  EXPECT_EQ(events.at(0).source, "music");
  EXPECT_TRUE(events.at(0).loop);
  EXPECT_FLOAT_EQ(events.at(0).volume, 0.6f);
  EXPECT_EQ(events.at(1).kind, Kind::Stop);
}

TEST_F(AudioSourceTest, ADisabledSourceOrOneOnAnInactiveObjectRejectsAndPlaysNothing) {
  struct Case {
    const char* name;
    std::function<void(const Ref<AudioSource>&)> disable;
  };
  const Case cases[] = {
      {"source disabled", [](const Ref<AudioSource>& s) { s->set_enabled(false); }},
      {"object inactive", [](const Ref<AudioSource>& s) { s->gameObject()->SetActive(false); }},
      {"parent inactive",
       [](const Ref<AudioSource>& s) {
         // The source and its own object both stay switched on here; only the parent makes the
         // object inactive in the hierarchy.
         auto parent = GameObject::Create("parent");
         s->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       }},
  };
  auto clip = Clip("Audio/coin", 0.5f);
  for (const Case& c : cases) {
    // Both logs are cleared per case because the counts below are exact.
    AudioLog::Current().Clear();
    log().Clear();
    auto source = Source("coin", clip);
    c.disable(source);
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->isPlaying()) << c.name;
    // One warning for Play and one for PlayOneShot.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2) << c.name;
    EXPECT_TRUE(log().Contains("Can not play a disabled audio source", LogLevel::Warning)) << c.name;
    const auto rejected = AudioLog::Current().Of(Kind::Rejected);
    ASSERT_EQ(rejected.size(), 2u) << c.name;
    // A rejected event keeps the kind of call that was refused, in the order of the calls.
    EXPECT_EQ(rejected.at(0).request, Kind::Play) << c.name;
    EXPECT_EQ(rejected.at(1).request, Kind::PlayOneShot) << c.name;
    EXPECT_EQ(AudioLog::Current().Count(Kind::Play) + AudioLog::Current().Count(Kind::PlayOneShot), 0) << c.name;
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapThePlayingClipAndStopEndsThemAll) {
  auto source = Source("player", Clip("Audio/run", 0.25f));
  auto shot = Clip("Audio/jump", 1.0f);
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(shot, 0.5f);
  // Past the end of the 0.25 s clip but only halfway through the 1 s one-shot.
  Step(0.5f);
  EXPECT_TRUE(source->isPlaying()) << "the clip ended; the one-shot still sounds";
  // The position belongs to the main clip alone; a one-shot still sounding does not move it.
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  const auto shots = AudioLog::Current().Of(Kind::PlayOneShot, "Audio/jump");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots.at(0).volume, 0.25f) << "source volume times the scale";
  EXPECT_FALSE(shots.at(0).loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumesIt) {
  auto source = Source("music", Clip("Audio/theme", 1.0f));
  source->Play();
  Step(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the whole clip, so a pause that let time run on would finish it.
  Step(5.0f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.75 s at 0.125 s a frame makes 6 ticks; starting over would take 8.
  EXPECT_EQ(TicksPlaying(source), 6) << "0.75 s were left";
  EXPECT_EQ(AudioLog::Current().Count(Kind::Pause), 1);
  EXPECT_EQ(AudioLog::Current().Count(Kind::UnPause), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceWakesAndDisablingSilencesIt) {
  auto go = GameObject::Create("ambience");
  // Deactivated before the component is added, so clip and loop can be set before the source
  // wakes. On an active object it would wake with no clip.
  go->SetActive(false);
  auto source = go->AddComponent<AudioSource>();
  source->clip = Clip("Audio/wind", 2.0f);
  source->loop = true;
  EXPECT_EQ(AudioLog::Current().events().size(), 0u);
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioLog::Current().Count(Kind::Play, "Audio/wind"), 1);
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());

  // Turned off before enabling again, to show that a silenced loop does not resume by itself.
  source->playOnAwake = false;
  source->set_enabled(true);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioLog::Current().Count(Kind::Play), 1);
}

}  // namespace
