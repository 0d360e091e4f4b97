// The one-off triggers a level places: the lesson popup shown once per device, and the zones that open
// the revive and boost offers with numbers drawn once and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/box_collider.h"
#include "entities/effects/screen_hooks.h"
#include "entities/triggers/one_time_flag_trigger.h"
#include "entities/triggers/prefs_child_toggle.h"
#include "entities/triggers/random_child_activator.h"
#include "session_scene.h"
#include "world/tags.h"

using namespace engine;

namespace {

// Puts trigger zones into a session scene and calls their contact handler directly, with no
// physics involved. The offer hooks are replaced by recorders, so a test sees which numbers a zone
// passes on without any screen opening.
class LevelTriggersTest : public SessionScene {
 protected:
  // One entry per opened offer: its kind, the roll and the index, as in "boost 12 3".
  std::vector<std::string> opened;

  void SetUp() override {
    // Has to come first, because the sound manager and the effects used below belong to the base
    // scene.
    SessionScene::SetUp();
    SoundManager::Instance()->lessonClip = Clip("Audio/lesson");
    effects->burstEffect = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    // Returning true tells the zone that the offer did open.
    ScreenHooks::openBoostOffer = [this](int roll, int index) {
      opened.push_back("boost " + std::to_string(roll) + " " + std::to_string(index));
      return true;
    };
    ScreenHooks::openReviveOffer = [this](int roll, int wanted) {
      opened.push_back("revive " + std::to_string(roll) + " " + std::to_string(wanted));
      return true;
    };
  }
  // The zones tell the player from other bodies by tag, so a bare collider with a tag is enough.
  static Ref<Collider> Body(const std::string& tag) {
    Ref<GameObject> go = GameObject::Create("Body");
    go->set_tag(tag);
    return go->AddComponent<BoxCollider>();
  }
  // A zone under a parent, as a level places it; `prize` adds the child a bought boost reveals.
  template <class T>
  Ref<T> Zone(bool prize = false) {
    Ref<GameObject> parent = GameObject::Create("Offer");
    // The prize is a sibling of the trigger under the shared parent, not its child.
    if (prize) GameObject::Create(RandomChildActivator::RevealedChild)->transform()->SetParent(parent->transform(), false);
    Ref<GameObject> zone = GameObject::Create("Trigger");
    zone->transform()->SetParent(parent->transform(), false);
    return zone->AddComponent<T>();
  }
  int LessonPopups() {
    RunFor(0.3f);  // the lesson clip plays when the popup has slid in
    return OneShots("Audio/lesson");
  }
};

TEST_F(LevelTriggersTest, ALessonPopupShowsOncePerDeviceAndOnlyForItsFourFlags) {
  struct Case {
    int flag;
    int popups;
  };
  // Flags 0 to 3 are valid; -1 and 4 lie just outside either end and must show nothing.
  for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{3, 1}, Case{4, 0}}) {
    SCOPED_TRACE("flag " + std::to_string(c.flag));
    // The sound count keeps growing over the cases, so each one is judged by the difference.
    const int before = OneShots("Audio/lesson");
    Ref<OneTimeFlagTrigger> lesson = GameObject::Create("Lesson")->AddComponent<OneTimeFlagTrigger>();
    lesson->flagIndex = c.flag;
    lesson->OnTriggerEnter(Body("Untagged"));
    lesson->OnTriggerEnter(Body(Tags::Player));
    // A second contact by the player must add no popup; the count below stays at 1 for a valid
    // flag.
    lesson->OnTriggerEnter(Body(Tags::Player));
    EXPECT_EQ(LessonPopups() - before, c.popups);
    if (c.popups > 0) {
      EXPECT_EQ(effects->popupText->text, OneTimeFlagTrigger::LessonPopup);
      EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LessonFlag(c.flag), 0), 1);
    }
  }
}

TEST_F(LevelTriggersTest, TheReviveZoneShowsOnceTheFirstLessonIsSeenAndKeepsItsNumbers) {
  for (int flag : {0, 1}) {
    PlayerPrefs::SetInt(PreferenceKey::LessonFlag(1), flag);
    Ref<PrefsChildToggle> zone = Zone<PrefsChildToggle>();
    // The zone reads the flag when it starts, which takes a frame. It switches its parent, so the
    // whole offer vanishes with it.
    Step();
    EXPECT_EQ(zone->transform()->parent()->gameObject()->activeSelf(), flag != 0) << "lesson flag 1 = " << flag;
  }
  // The loop ended with lesson flag 1 set to 1, so this zone stays active.
  Ref<PrefsChildToggle> zone = Zone<PrefsChildToggle>();
  zone->OnTriggerEnter(Body("Untagged"));
  EXPECT_TRUE(opened.empty()) << "any contact draws the numbers, only the player opens the offer";
  // The first number is a roll from 0 to 99, the second is 0 or 1.
  ASSERT_GE(zone->offerCount, 0);
  ASSERT_LT(zone->offerCount, 100);
  ASSERT_GE(zone->offerValue, 0);
  ASSERT_LT(zone->offerValue, 2);
  // Built after the untagged contact, so the two player contacts must pass on the numbers drawn
  // back then; a fresh draw would usually differ.
  const std::string expected = "revive " + std::to_string(zone->offerCount) + " " + std::to_string(zone->offerValue);
  zone->OnTriggerEnter(Body(Tags::Player));
  zone->OnTriggerEnter(Body(Tags::Player));
  EXPECT_EQ(opened, (std::vector<std::string>{expected, expected}));
}

TEST_F(LevelTriggersTest, TheBoostZoneOpensUntilABoostIsBoughtThroughIt) {
  Ref<RandomChildActivator> zone = Zone<RandomChildActivator>(true);
  zone->OnTriggerEnter(Body(Tags::Player));
  ASSERT_LT(zone->offerValue, 4);
  const std::string expected = "boost " + std::to_string(zone->offerCount) + " " + std::to_string(zone->offerValue);
  // The zone that opened the offer is remembered, so that a later purchase can be credited to it.
  EXPECT_EQ(RandomChildActivator::Pending(), zone);
  zone->OnTriggerEnter(Body(Tags::Player));
  EXPECT_EQ(opened, (std::vector<std::string>{expected, expected})) << "the same numbers on every contact";

  // Stands in for a purchase made in the offer: it marks the remembered zone as used and switches
  // its revealed object off.
  RandomChildActivator::UsePending();
  EXPECT_TRUE(zone->used);
  ASSERT_NE(zone->revealedObject, nullptr);
  EXPECT_FALSE(zone->revealedObject->gameObject()->activeSelf());
  zone->OnTriggerEnter(Body(Tags::Player));
  EXPECT_EQ(opened.size(), 2u) << "a used zone opens nothing";

  // Destroy takes effect with the next frame, hence the Step before the check.
  Object::Destroy(Ref<Object>(zone->gameObject()));
  Step();
  EXPECT_EQ(RandomChildActivator::Pending(), nullptr) << "held weakly: gone with its zone";
  RandomChildActivator::UsePending();  // and nothing to use up
}

}  // namespace
