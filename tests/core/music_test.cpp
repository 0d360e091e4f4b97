/*
 * Checks the music components mostly through the audio log: which clips start and when, and how
 * pausing, fading and the music setting change that. MakePlaylist builds a player with four short
 * named clips, and the first Step runs its Start. Random picks are scripted where a test depends
 * on which clip is chosen.
 */
#include <gtest/gtest.h>

#include "core/audio/music_playlist_player.h"
#include "core/audio/music_source.h"
#include "core/settings/game_settings.h"
#include "engine/audio/audio_log.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

class MusicTest : public GameFixture {
 protected:
  Ref<AudioClip> Clip(const std::string& name, float length) {
    // The engine takes ownership of the clip and hands back a base reference, hence the cast; the
    // returned Ref does not own it separately.
    return Ref<AudioClip>(dynamic_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>(name, length))));
  }
  Ref<MusicPlaylistPlayer> MakePlaylist() {
    auto go = GameObject::Create("Music");
    auto source = go->AddComponent<AudioSource>();
    // Keeps the source from playing by itself, so what the log shows comes from the player.
    source->playOnAwake = false;
    source->volume = 0.8f;
    auto player = go->AddComponent<MusicPlaylistPlayer>();
    player->clipOne = Clip("one", 2.0f);
    player->clipTwo = Clip("two", 3.0f);
    player->loopClipOne = Clip("loopOne", 1.0f);
    player->loopClipTwo = Clip("loopTwo", 1.0f);
    return player;
  }
};

TEST_F(MusicTest, UnwrittenSettingsReadAsSoundAndMusicOnAndTheThirdToggleOff) {
  EXPECT_TRUE(GameSettings::SoundEnabled());
  EXPECT_TRUE(GameSettings::MusicEnabled());
  EXPECT_FALSE(GameSettings::ExtraOption());
  EXPECT_FALSE(GameSettings::OptionA());
  EXPECT_TRUE(GameSettings::OptionB());
  GameSettings::SetMusicEnabled(false);
  EXPECT_FALSE(GameSettings::MusicEnabled());
}

TEST_F(MusicTest, PlaylistChainsRandomClipsAQuarterSecondBeforeEachEnds) {
  auto player = MakePlaylist();
  // Must precede the first Step, because Start draws at once: 1 picks clipOne, and the 2 drawn
  // next picks clipTwo.
  Random::ScriptForTests({1, 2});
  Step();  // Start plays the first pick
  auto& log = AudioLog::Current();
  ASSERT_EQ(log.Count(AudioEvent::Kind::Play, "one"), 1);
  // Clip one lasts 2 s, so the next is due at 1.75 s: not yet at 1.70, but played by 1.80.
  RunFor(1.70f);
  EXPECT_EQ(log.Count(AudioEvent::Kind::Play, "two"), 0);
  RunFor(0.1f);
  EXPECT_EQ(log.Count(AudioEvent::Kind::Play, "two"), 1) << "the next clip starts at length - 0.25 s";
}

TEST_F(MusicTest, PauseSwitchesToTheLoopedRunPairAndStopsTheChain) {
  auto player = MakePlaylist();
  Random::ScriptForTests({1, 2});
  Step();
  player->Pause();
  EXPECT_TRUE(player->runMode);
  EXPECT_FALSE(player->IsInvoking());
  // In run mode the pick comes from the looped pair, so the scripted 2 now means loopClipTwo.
  player->PlayNext();
  EXPECT_TRUE(player->source->loop);
  EXPECT_EQ(player->source->clip->name(), "loopTwo");
}

TEST_F(MusicTest, WithMusicOffPlayNextPlaysAndSchedulesNothing) {
  // Set before the first Step, so that Start already sees music switched off.
  GameSettings::SetMusicEnabled(false);
  auto player = MakePlaylist();
  Step();
  player->PlayNext();
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::Play), 0);
  EXPECT_FALSE(player->IsInvoking());
  EXPECT_FALSE(player->source->enabled());
}

TEST_F(MusicTest, ASecondFadeReplacesTheFirst) {
  auto player = MakePlaylist();
  Step();
  player->FadeOut(1.0f);
  const int first = player->fadeTweenId;
  RunFor(0.5f);
  // Takes over halfway through the fade out. If the older tween stayed alive, both would write the
  // volume.
  player->FadeIn(1.0f);
  EXPECT_FALSE(tween::IsTweening(first));
  // Long enough for the one-second fade in to end at 0.8, the volume MakePlaylist gave the source.
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(player->source->volume, 0.8f) << "only the newer fade drives the volume";
}

TEST_F(MusicTest, MusicSourceFollowsTheSetting) {
  auto go = GameObject::Create("m");
  go->AddComponent<AudioSource>()->playOnAwake = false;
  auto music = go->AddComponent<MusicSource>();
  music->source->clip = Clip("theme", 10);
  Step();
  EXPECT_TRUE(music->source->isPlaying());
  GameSettings::SetMusicEnabled(false);
  // The source is expected to stop within this call; no frame passes before the check.
  music->ApplySetting();
  EXPECT_FALSE(music->source->isPlaying());
}

}  // namespace
