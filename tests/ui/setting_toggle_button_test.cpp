/*
 * Takes settings buttons through their real life cycle: a test builds a button object, steps a
 * frame so the button reads its stored setting, then clicks it and compares the button's isOn, the
 * value in GameSettings and the colour of its graphic. The audio tests also follow the switch
 * through to live players, by AudioSource state and AudioLog counts. A setting that must have a
 * particular starting value is written before the first Step, since that is when a button picks it
 * up.
 */
#include "ui/settings/setting_toggle_button.h"

#include <gtest/gtest.h>

#include "core/audio/music_playlist_player.h"
#include "core/audio/music_source.h"
#include "core/audio/sound_manager.h"
#include "core/settings/game_settings.h"
#include "engine/audio/audio_log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/settings/extra_option_toggle.h"
#include "ui/settings/music_toggle.h"
#include "ui/settings/sound_effects_toggle.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

// Differs from both white and Color::gray(), so a match proves the button kept or restored the
// image's own colour and did not put a stock one in its place.
const Color kOn(0.2f, 0.6f, 0.3f, 1.0f);

class SettingToggleButtonTest : public GameFixture {
 protected:
  // Ownership of the clip moves into the engine with the unique_ptr; the reference that comes back
  // is cast to AudioClip to make the Ref.
  Ref<AudioClip> Clip(const std::string& name, float length = 0.5f) {
    return Ref<AudioClip>(dynamic_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>(name, length))));
  }

  // A button whose graphic is its image, with a label child, as the menu's buttons are.
  template <class T>
  Ref<T> Toggle() {
    auto go = GameObject::Create("Toggle");
    go->AddComponent<Image>()->color = kOn;
    auto label = GameObject::Create("Label");
    label->transform()->SetParent(go->transform(), false);
    label->AddComponent<Text>();
    // Added last: the button picks its graphic as it is added, before any frame runs, so the image
    // must already be there.
    return go->AddComponent<T>();
  }

  Ref<SoundManager> Sound() {
    auto go = GameObject::Create("Sound");
    // Keeps the source from starting by itself, so playback that a test sees was caused by the
    // component on top of it.
    go->AddComponent<AudioSource>()->playOnAwake = false;
    return go->AddComponent<SoundManager>();
  }

  // Both music players, each with a clip of its own.
  std::pair<Ref<MusicSource>, Ref<MusicPlaylistPlayer>> Music() {
    auto plain = GameObject::Create("Music");
    plain->AddComponent<AudioSource>()->playOnAwake = false;
    auto source = plain->AddComponent<MusicSource>();
    source->source->clip = Clip("theme", 30.0f);
    auto list = GameObject::Create("Playlist");
    list->AddComponent<AudioSource>()->playOnAwake = false;
    auto playlist = list->AddComponent<MusicPlaylistPlayer>();
    // Both slots share one clip, so a Play of "menu" is counted whichever slot the playlist has
    // reached.
    playlist->clipOne = playlist->clipTwo = Clip("menu", 30.0f);
    return {source, playlist};
  }
};

TEST_F(SettingToggleButtonTest, EachKindReadsItsSettingWhenItStartsAndShowsOffInGray) {
  // Sound and the extra option are stored before any button exists; music is left unset, so its
  // check covers the default.
  GameSettings::SetSoundEnabled(false);
  GameSettings::SetExtraOption(true);
  auto sound = Toggle<SoundEffectsToggle>();
  auto music = Toggle<MusicToggle>();
  auto extra = Toggle<ExtraOptionToggle>();
  EXPECT_TRUE(sound->graphic == sound->GetComponent<Image>()) << "the button's own graphic comes first";
  Step();
  EXPECT_FALSE(sound->isOn);
  EXPECT_EQ(sound->graphic->color, Color::gray());
  EXPECT_TRUE(music->isOn) << "music is on unless switched off";
  EXPECT_EQ(music->graphic->color, kOn);
  EXPECT_TRUE(extra->isOn);
}

TEST_F(SettingToggleButtonTest, AClickFlipsStoresAndShowsTheSetting) {
  struct Case {
    const char* name;
    std::function<Ref<SettingToggleButton>()> make;
    // Reads GameSettings and not the button, so a click that flipped only isOn would fail.
    std::function<bool()> stored;
  };
  const Case cases[] = {
      {"sound", [&] { return Toggle<SoundEffectsToggle>(); }, [] { return GameSettings::SoundEnabled(); }},
      {"music", [&] { return Toggle<MusicToggle>(); }, [] { return GameSettings::MusicEnabled(); }},
      {"extra", [&] { return Toggle<ExtraOptionToggle>(); }, [] { return GameSettings::ExtraOption(); }},
  };
  for (const Case& c : cases) {
    auto toggle = c.make();
    Step();
    // Read, not assumed, so the checks fit either start: a setting that begins on goes gray and
    // then back to kOn, one that begins off goes to kOn and then gray.
    const bool before = toggle->isOn;
    toggle->OnClick();
    EXPECT_EQ(toggle->isOn, !before) << c.name;
    EXPECT_EQ(c.stored(), !before) << c.name;
    EXPECT_EQ(toggle->graphic->color, before ? Color::gray() : kOn) << c.name;
    toggle->OnClick();
    EXPECT_EQ(c.stored(), before) << c.name;
    EXPECT_EQ(toggle->graphic->color, before ? kOn : Color::gray()) << c.name;
  }
}

TEST_F(SettingToggleButtonTest, SoundSwitchedOnPlaysItsClipAndSwitchedOffPlaysNothing) {
  // The result is dropped because the button is never handed the manager; it reaches it without
  // the test's help.
  Sound();
  auto toggle = Toggle<SoundEffectsToggle>();
  toggle->switchOnClip = Clip("click");
  Step();
  // Sound starts on, so this click switches it off. The counts are running totals: 0 here and 1
  // after the next click means only switching on played the clip.
  toggle->OnClick();
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, "click"), 0) << "off";
  toggle->OnClick();
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, "click"), 1) << "on again";
}

TEST_F(SettingToggleButtonTest, MusicSwitchedOffStopsBothPlayersAtOnceAndOnRestartsThem) {
  auto [source, playlist] = Music();
  auto toggle = Toggle<MusicToggle>();
  Step();
  ASSERT_TRUE(source->source->isPlaying());
  ASSERT_TRUE(playlist->source->isPlaying());
  toggle->OnClick();
  // No Step follows the click, so the players must react inside OnClick. They are judged by
  // different signs: the plain source has stopped, the playlist's source is disabled and has to be
  // enabled again before it can play.
  EXPECT_FALSE(source->source->isPlaying());
  EXPECT_FALSE(playlist->source->enabled());
  EXPECT_EQ(toggle->graphic->color, Color::gray());
  toggle->OnClick();
  EXPECT_TRUE(source->source->isPlaying());
  EXPECT_TRUE(playlist->source->enabled());
  EXPECT_TRUE(playlist->source->isPlaying());
}

TEST_F(SettingToggleButtonTest, MusicBackOnOutsideARunResumesThePlaylistNotOnlyItsClip) {
  auto [source, playlist] = Music();
  auto toggle = Toggle<MusicToggle>();
  Step();
  toggle->OnClick();
  RunFor(31.0f);  // the chain's next call came and went while music was off
  ASSERT_FALSE(playlist->IsInvoking("PlayNext"));
  toggle->OnClick();
  EXPECT_TRUE(playlist->source->isPlaying());
  EXPECT_TRUE(playlist->IsInvoking("PlayNext")) << "the next clip is on its way";
  // Taken after the restart has logged its own Play, so the 30 s that follow, one length of the
  // clip, should add just one more.
  const int plays = AudioLog::Current().Count(AudioEvent::Kind::Play, "menu");
  RunFor(30.0f);
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::Play, "menu"), plays + 1) << "the playlist went on";
}

TEST_F(SettingToggleButtonTest, TheBaseKindWarnsAndKeepsItsOwnState) {
  auto toggle = Toggle<SettingToggleButton>();
  Step();
  EXPECT_TRUE(toggle->isOn);
  toggle->OnClick();
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(toggle->graphic->color, Color::gray());
  EXPECT_TRUE(log().Contains("SettingToggleButton", LogLevel::Warning));
  EXPECT_EQ(log().Count(LogLevel::Warning), 2) << "one for the read, one for the store";
}

}  // namespace
