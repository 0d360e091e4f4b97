/*
 * Checks that sounds requested through the manager reach its audio source with the right volume,
 * pitch and clip, and not at all when sound is switched off. Results are read from the audio log
 * and from the source.
 */
#include "core/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "core/settings/game_settings.h"
#include "engine/audio/audio_log.h"
#include "engine/math/random.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

class SoundManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto go = GameObject::Create("Sound");
    // Switched off so that the source adds no play of its own to the counts.
    go->AddComponent<AudioSource>()->playOnAwake = false;
    sound = go->AddComponent<SoundManager>();
    // The engine owns the adopted clip; the Ref only points to it.
    coin = Ref<AudioClip>(dynamic_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>("coin", 0.2f))));
  }
  Ref<SoundManager> sound;
  Ref<AudioClip> coin;
};

TEST_F(SoundManagerTest, SoundOffSilencesEveryPlayButStillStopsALoop) {
  auto& log = AudioLog::Current();
  sound->PlayLooped(coin);
  EXPECT_TRUE(sound->source->isPlaying());
  GameSettings::SetSoundEnabled(false);
  sound->PlaySound(coin);
  sound->PlayAtVolume(coin, 0.3f);
  sound->PlayLooped(coin);
  EXPECT_EQ(log.Count(AudioEvent::Kind::PlayOneShot), 0);
  EXPECT_EQ(log.Count(AudioEvent::Kind::Play), 1) << "only the loop started while sound was on";
  // Stopping must ignore the setting, or a loop started earlier could not be ended once sound is
  // off.
  sound->StopLooped();
  EXPECT_FALSE(sound->source->isPlaying());
  EXPECT_FALSE(sound->source->loop);
}

TEST_F(SoundManagerTest, PlayAtVolumeRestoresTheVolumeAndMissingClipsAreSilent) {
  sound->source->volume = 0.9f;
  sound->PlayAtVolume(coin, 0.3f);
  auto shots = AudioLog::Current().Of(AudioEvent::Kind::PlayOneShot);
  ASSERT_EQ(shots.size(), 1u);
  // The volume replaces the source's own for this shot; multiplying the two would give 0.27.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(sound->source->volume, 0.9f);
  sound->PlaySound(Ref<AudioClip>());
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot), 1);
}

TEST_F(SoundManagerTest, RandomClipDrawsFromTheListAndAnEmptyListGivesNone) {
  EXPECT_TRUE(sound->RandomClip() == nullptr);
  auto other = Ref<AudioClip>(dynamic_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>("b", 1))));
  sound->randomClips = {coin, other};
  // The scripted draw of 1 selects the second clip.
  Random::ScriptForTests({1});
  EXPECT_TRUE(sound->RandomClip() == other);
  Time::set_timeScale(0.25f);
  sound->MatchTimeScale();
  EXPECT_FLOAT_EQ(sound->source->pitch, 0.25f);
}

}  // namespace
