/*
 * Checks the one-off visual and sound effects of a run: counter nudge, point bursts, the catch,
 * popups, alarm, tint and flash. The fixture builds a small scene, wires its objects into one
 * effects component and steps once; each test then starts an effect, lets time pass with RunFor
 * and looks at positions, colours, play counts and the audio log. Most of the expectations are
 * about timing, so the RunFor lengths add up within a test and are chosen to fall just before or
 * after a tween's end. Several tests start an effect again while it is running, to pin down
 * whether it is ignored, restarted or taken over.
 */
#include "entities/effects/gameplay_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

// Gives each test a live session, a player and a fully wired effects component. The action and hit
// effects and the flash object are left unset, and tests that need them add them.
class GameplayEffectsTest : public GameFixture {
 protected:
  Ref<GameplayEffects> effects;
  Ref<GameSession> session;
  Ref<PlayerCharacter> player;
  Ref<GameObject> counter;

  void SetUp() override {
    GameFixture::SetUp();
    auto sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();
    auto navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    // The single clip makes the navigator's random choice predictable, so the popup tests can
    // count whooshes by name.
    navigator->fallbackClips.Add(Clip("Audio/whoosh"));
    navigator->panels.Add(GameObject::Create("Panel")->AddComponent<ScreenPanel>());
    session = GameObject::Create("Session")->AddComponent<GameSession>();
    player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
    // Distinct non-zero coordinates, so that a catch which ignored the player's x or z would be
    // noticed.
    player->transform()->set_position({18, 9, 90});

    effects = GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    counter = GameObject::Create("Counter");
    // Starts away from 0, so returning to the resting place can be told apart from a reset to the
    // origin.
    counter->transform()->set_localPosition({40, 0, 0});
    effects->counterObject = counter->transform();
    effects->popupText = GameObject::Create("PopupText")->AddComponent<Text>();
    effects->popupObject = GameObject::Create("Popup");
    effects->catchObject = GameObject::Create("Catch");
    // Inactive from the start, so a later active state can only come from the effect.
    effects->catchObject->SetActive(false);
    effects->playerMarker = GameObject::Create("Marker");
    for (int i = 0; i < 4; ++i) effects->landingBursts.Add(GameObject::Create("Landing")->AddComponent<ParticleSystem>());
    effects->burstEffect = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    effects->revealClip = Clip("Audio/reveal");
    effects->alarmOverlay = GameObject::Create("Alarm");
    effects->alarmOverlay->AddComponent<Image>()->color = Color(1, 0, 0, 0);
    effects->alarmAudio = GameObject::Create("AlarmAudio")->AddComponent<AudioSource>();
    effects->alarmAudio->clip = Clip("Audio/alarm");
    effects->alarmAudio->loop = true;
    effects->overlayTint = GameObject::Create("Tint")->AddComponent<Image>();
    effects->overlayTint->color = Color(1, 1, 1, 0);
    Step();
  }

  // The engine takes ownership of the clip and the returned Ref only points to it. The downcast
  // holds because the adopted object was created as an AudioClip in the same statement.
  Ref<AudioClip> Clip(const std::string& name) {
    Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.3f));
    return Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  }
  // Counts over the whole log, so a test whose clip may have played earlier compares against a
  // count taken beforehand.
  int OneShots(const std::string& clip) { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, clip); }
  // The popup's place along its slide: -605 is waiting at the left, 0 is centred and 605 is gone
  // to the right.
  float PopupX() { return effects->popupObject->transform()->localPosition().x; }
};

TEST_F(GameplayEffectsTest, TheLastToWakeIsTheInstance) {
  EXPECT_TRUE(GameplayEffects::Instance() == effects);
  auto later = GameObject::Create("Later")->AddComponent<GameplayEffects>();
  EXPECT_TRUE(GameplayEffects::Instance() == later);
}

TEST_F(GameplayEffectsTest, NudgesOfTheCounterNeverPileUp) {
  effects->BumpCounter();
  const int first = effects->counterTweenId;
  RunFor(0.1f);
  effects->BumpCounter();  // a second gain within the nudge
  // The same id means the second call left the running nudge alone. A new tween started from the
  // displaced position would come to rest away from x = 40.
  EXPECT_EQ(effects->counterTweenId, first);
  // 0.1 + 0.12 = 0.22 s after the first call, by which time the nudge has finished.
  RunFor(0.12f);
  EXPECT_EQ(counter->transform()->localPosition().x, 40.0f) << "two round trips end where they began";
  EXPECT_FALSE(tween::IsTweening(first));
  effects->BumpCounter();
  EXPECT_NE(effects->counterTweenId, first) << "a gain after the nudge nudges again";
  RunFor(0.03f);
  EXPECT_GT(counter->transform()->localPosition().x, 40.0f);
}

TEST_F(GameplayEffectsTest, PointEffectsMoveTheirSystemAndPlayIt) {
  effects->PlayRevealEffectAt(1, 2, 3);
  EXPECT_TRUE(ExactlyEquals(effects->burstEffect->transform()->position(), Vector3(1, 2, 3)));
  EXPECT_EQ(effects->burstEffect->playCount(), 1);
  EXPECT_EQ(OneShots("Audio/reveal"), 1);
  effects->PlayActionEffectAt(4, 5, 6);  // no action effect: nothing, not even its clip
  effects->actionClip = Clip("Audio/action");
  effects->PlayActionEffectAt(4, 5, 6);
  EXPECT_EQ(OneShots("Audio/action"), 0);

  effects->hitMarker = GameObject::Create("HitMarker");
  effects->hitMarker->SetActive(false);
  effects->hitEffectA = GameObject::Create("HitA")->AddComponent<ParticleSystem>();
  effects->hitEffectB = GameObject::Create("HitB")->AddComponent<ParticleSystem>();
  effects->hitEffectB->gameObject()->SetActive(false);
  // Covers three cases at once: the inactive marker is not moved, the active system plays where it
  // stands, and the inactive system is not played.
  effects->PlayHitEffectAt(7, 8, 9);
  EXPECT_TRUE(ExactlyEquals(effects->hitMarker->transform()->position(), Vector3::zero())) << "an inactive marker stays";
  EXPECT_EQ(effects->hitEffectA->playCount(), 1);
  EXPECT_EQ(effects->hitEffectB->playCount(), 0);
  EXPECT_TRUE(ExactlyEquals(effects->hitEffectA->transform()->position(), Vector3::zero())) << "played in place";
}

TEST_F(GameplayEffectsTest, TheCatchDropsOntoThePlayerAndLiftsOffAtAContinue) {
  effects->PlayCaughtEffect();
  EXPECT_TRUE(effects->catchObject->activeSelf());
  // The catch starts at height 150 over the player's x and z, while the marker takes the player's
  // full position, including y = 9.
  EXPECT_TRUE(ExactlyEquals(effects->catchObject->transform()->position(), Vector3(18, 150, 90)));
  EXPECT_TRUE(ExactlyEquals(effects->playerMarker->transform()->position(), Vector3(18, 9, 90)));
  // Landing falls between 0.45 s and 0.55 s: no burst has played at the first check, and the catch
  // is down with its bursts played at the second.
  RunFor(0.45f);
  EXPECT_EQ(effects->landingBursts[0]->playCount(), 0);
  RunFor(0.1f);
  EXPECT_EQ(effects->catchObject->transform()->localPosition().y, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(effects->landingBursts[i]->playCount(), 1) << "landing burst " << i;
  // Landing also nudges the counter, through the same tween id that BumpCounter uses.
  EXPECT_TRUE(tween::IsTweening(effects->counterTweenId));
  RunFor(0.5f);
  EXPECT_TRUE(ExactlyEquals(effects->catchObject->transform()->localScale(), Vector3::one())) << "the squash returns";

  effects->PlayContinueEffect();
  // The squash takes 0.4 s in all, so at 0.38 s the catch is still on the ground, at 0.48 s it is
  // rising, and at 0.93 s it is back at 150 and inactive.
  RunFor(0.38f);
  EXPECT_EQ(effects->catchObject->transform()->localPosition().y, 0.0f) << "the squash comes first: 0.2 s each way";
  RunFor(0.1f);
  EXPECT_GT(effects->catchObject->transform()->localPosition().y, 0.0f) << "then the lift";
  RunFor(0.45f);
  EXPECT_FALSE(effects->catchObject->activeSelf());
  EXPECT_EQ(effects->catchObject->transform()->localPosition().y, 150.0f);
}

TEST_F(GameplayEffectsTest, NoCatchOnceTheRunIsOver) {
  // Set before either call: both the catch and the continue effect have to respect a finished run.
  session->isOver = true;
  effects->PlayCaughtEffect();
  effects->PlayContinueEffect();
  RunFor(1.0f);
  EXPECT_FALSE(effects->catchObject->activeSelf());
  EXPECT_EQ(effects->landingBursts[0]->playCount(), 0);
}

TEST_F(GameplayEffectsTest, APopupRestartsFromTheLeftAndTheNewestDelayDecidesWhenItLeaves) {
  // A baseline, so that only the clips played by this test's slides are counted.
  const int whooshes = OneShots("Audio/whoosh");
  effects->ShowPopupWithSound("GO", Clip("Audio/go"));
  EXPECT_EQ(effects->popupText->text, "GO");
  EXPECT_EQ(PopupX(), -605.0f);
  EXPECT_EQ(OneShots("Audio/whoosh"), whooshes + 1) << "a random transition clip";
  RunFor(0.1f);
  effects->ShowPopup("AGAIN");
  EXPECT_EQ(PopupX(), -605.0f);
  RunFor(0.25f);
  EXPECT_EQ(PopupX(), 0.0f);
  EXPECT_EQ(OneShots("Audio/go"), 0) << "the first slide was cancelled with its clip";
  // This is also 2.05 s after the first call, so a leave timer kept from the first popup would
  // already have moved it.
  RunFor(1.7f);  // 1.95 s after the second call
  EXPECT_EQ(PopupX(), 0.0f) << "leaves 2 s after the second call, not the first";
  RunFor(0.3f);
  EXPECT_EQ(PopupX(), 605.0f);
  EXPECT_EQ(OneShots("Audio/whoosh"), whooshes + 3) << "one for each slide in and the slide out";
}

TEST_F(GameplayEffectsTest, APopupWithoutDelayStaysUntilSlidOut) {
  // A delay of 0 means no timed leave at all, not an immediate one: the popup is still centred
  // after more than 5 s.
  effects->ShowNamedPopup("HOLD", Clip("Audio/hold"), 0.0f);
  RunFor(0.25f);
  EXPECT_EQ(OneShots("Audio/hold"), 1) << "its clip plays when it arrives";
  RunFor(5.0f);
  EXPECT_EQ(PopupX(), 0.0f);
  // Slides out whatever popup is still showing, which is what ends a popup without a delay.
  effects->PlayResultsFlourish();
  RunFor(0.25f);
  EXPECT_EQ(PopupX(), 605.0f);
}

TEST_F(GameplayEffectsTest, TheAlarmPulsesUntilHiddenOnceHowEverOftenShown) {
  effects->ShowAlarmOverlay();
  RunFor(0.3f);
  // Shown again in mid-pulse. If this started a second endless pulse, one hide might leave the
  // other running, which the tween check after the fade would reveal.
  effects->ShowAlarmOverlay();
  EXPECT_TRUE(effects->alarmAudio->isPlaying());
  RunFor(2.0f);
  EXPECT_TRUE(tween::IsTweening(effects->alarmOverlay)) << "it pulses without end";
  effects->HideAlarmOverlay();
  EXPECT_FALSE(effects->alarmAudio->isPlaying());
  // Long enough for the fade to finish, while the sound stops as soon as the overlay is hidden.
  RunFor(0.55f);
  EXPECT_FALSE(tween::IsTweening(effects->alarmOverlay));
  EXPECT_EQ(effects->alarmOverlay->GetComponent<Image>()->color.a, 0.0f);
}

TEST_F(GameplayEffectsTest, AHideThatInterruptsAShowRunsFromTheColourReached) {
  effects->ShowOverlayTint();
  const int show = effects->overlayTintTweenId;
  RunFor(0.1f);
  // The alpha part way through the show. The hide must go down from here: starting from full
  // colour would first make the tint jump brighter.
  const float reached = effects->overlayTint->color.a;
  EXPECT_GT(reached, 0.0f);
  effects->HideOverlayTint();
  // The hide cancels the show's tween by its id, otherwise both would write the same colour.
  EXPECT_FALSE(tween::IsTweening(show));
  RunFor(0.1f);
  EXPECT_LT(effects->overlayTint->color.a, reached);
  EXPECT_GT(effects->overlayTint->color.a, 0.0f);
  RunFor(0.2f);
  EXPECT_EQ(effects->overlayTint->color.a, 0.0f);
}

TEST_F(GameplayEffectsTest, AFlashShowsItsObjectForAMoment) {
  effects->flashObject = GameObject::Create("Flash");
  effects->flashObject->SetActive(false);
  effects->FlashObject();
  EXPECT_TRUE(effects->flashObject->activeSelf());
  RunFor(0.1f);
  EXPECT_FALSE(effects->flashObject->activeSelf());
}

}  // namespace
