/*
 * Checks the slot that shows a costume in the collection. When it starts, the slot makes a display
 * copy of its costume, takes the colours and materials of the copy's variants into its own lists,
 * and finds its lock overlay. The lock follows the unlock state of the original costume, held in
 * the shared progress, and never that of the copy. The costume must therefore be assigned before
 * the first Step, and later changes to progress show only after UpdateLockOverlay or when the slot
 * is enabled again.
 */
#include "progression/collection/collection_item_slot.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/audio/sound_manager.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

class CollectionItemSlotTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The costume as the player carries it: inactive, with a tinted body and two colour variants.
    auto wearer = GameObject::Create("Player");
    auto go = GameObject::Create("Gold Fox");
    go->transform()->SetParent(wearer->transform(), false);
    costume = go->AddComponent<CostumeVariant>();
    costume->itemName = "Gold Fox";
    auto body = GameObject::Create("Body");
    body->transform()->SetParent(go->transform(), false);
    // This renderer sits on a child and the particles on the costume's own object, so the tests
    // can see references to both places being redirected when the costume is copied.
    costume->excludedRenderer = body->AddComponent<MeshRenderer>();
    costume->particles = go->AddComponent<ParticleSystem>();
    for (const Color& c : {Color::red(), Color::blue()}) {
      auto v = go->AddComponent<TintedWearableItem>();
      v->buttonColor = c;
      v->material.color = c;
      v->particleColor = c;
      costume->variants.Add(v);
    }
    // The original stays inactive, so the copy can only be active if the slot switches it on.
    go->SetActive(false);
    slotObject = GameObject::Create("Slot");
    // The slot is never handed this object. It has to find the overlay among its children by this
    // name.
    lock = GameObject::Create(CollectionItemSlot::LockOverlayName);
    lock->transform()->SetParent(slotObject->transform(), false);
  }
  // The costume is set before Step because the slot reads it at its start. The display copy and
  // the lists exist once this returns.
  Ref<CollectionItemSlot> MakeSlot() {
    auto slot = slotObject->AddComponent<CollectionItemSlot>();
    slot->costume = costume;
    Step();
    return slot;
  }

  Ref<CostumeVariant> costume;
  Ref<GameObject> slotObject;
  Ref<GameObject> lock;
};

TEST_F(CollectionItemSlotTest, TheDisplayCopyIsAHalfSizeCopyWithAnIdOfItsOwn) {
  // The call matters as much as the check: it fills the cached id before the slot copies the
  // costume. Were that cache copied too, the copy would answer "gold_fox" and unlocking it would
  // unlock the real costume.
  ASSERT_EQ(costume->Id(), "gold_fox") << "the costume's id is cached before the copy is made";
  auto slot = MakeSlot();
  Ref<CostumeVariant> copy = slot->Item();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, costume);
  EXPECT_EQ(copy->transform()->parent(), slotObject->transform());
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  EXPECT_TRUE(ExactlyEquals(copy->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(ExactlyEquals(copy->transform()->localPosition(), Vector3::zero()));
  EXPECT_EQ(copy->Id(), "display_gold_fox") << "a cached id is not copied, so the copy's own name counts";
  EXPECT_EQ(costume->Id(), "gold_fox");
  PlayerProgress::Instance()->Unlock(copy->Id());
  EXPECT_FALSE(costume->IsUnlocked()) << "unlocking the copy never unlocks the costume";
}

TEST_F(CollectionItemSlotTest, ReferencesInsideTheCopyPointAtTheCopy) {
  auto slot = MakeSlot();
  Ref<CostumeVariant> copy = slot->Item();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->particles->gameObject(), copy->gameObject());
  EXPECT_EQ(copy->excludedRenderer->transform()->parent(), copy->transform());
  ASSERT_EQ(copy->variants.Count(), 2);
  EXPECT_EQ(copy->variants[0]->gameObject(), copy->gameObject());
  copy->SetMaterial(copy->variants[1]->material);
  EXPECT_EQ(costume->excludedRenderer->material.color, Color::white()) << "the costume itself is untouched";
}

TEST_F(CollectionItemSlotTest, GathersTheCopysVariantsUnlessToldToSkipThem) {
  auto slot = MakeSlot();
  ASSERT_EQ(slot->variantParts.Count(), 2);
  EXPECT_EQ(slot->variantParts[0]->gameObject(), slot->Item()->gameObject());
  EXPECT_EQ(slot->buttonColors, (List<Color>{Color::red(), Color::blue()}));
  EXPECT_EQ(slot->particleColors, (List<Color>{Color::red(), Color::blue()}));
  ASSERT_EQ(slot->variantMaterials.Count(), 2);
  EXPECT_EQ(slot->variantMaterials[1].color, Color::blue());

  // This second slot has an object of its own and shares the costume. Skipping still gathers the
  // two variant parts but leaves the colour list alone, so the single green stays where red and
  // blue would otherwise go.
  auto other = GameObject::Create("Other")->AddComponent<CollectionItemSlot>();
  other->costume = costume;
  other->skipVariants = true;
  other->buttonColors = {Color::green()};
  Step();
  EXPECT_EQ(other->variantParts.Count(), 2);
  EXPECT_EQ(other->buttonColors, List<Color>{Color::green()}) << "authored lists are kept";
}

TEST_F(CollectionItemSlotTest, TheLockShowsWhileTheCostumeIsLockedAndShakesOnceAtATime) {
  auto sound = GameObject::Create("Sound");
  sound->AddComponent<AudioSource>();
  // The engine takes ownership of the clip here and the unique_ptr is given away, so the typed
  // reference is built from the object that comes back.
  Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>("Audio/ui", 0.1f));
  sound->AddComponent<SoundManager>()->interfaceClip = Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  auto slot = MakeSlot();
  EXPECT_EQ(slot->lockOverlay, lock);
  slot->UpdateLockOverlay();
  EXPECT_TRUE(lock->activeSelf());
  slot->ShakeLock();
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, "Audio/ui"), 1);
  // The tween's id is kept to tell a shake that goes on from a new one, since a restart would
  // store a different id in the slot.
  const int first = slot->shakeTween;
  EXPECT_TRUE(tween::IsTweening(first));
  slot->ShakeLock();
  EXPECT_EQ(slot->shakeTween, first) << "a running shake is not restarted";
  // Three round trips are six legs of 0.05 s, 0.3 s in all, so 0.35 s runs just past the end.
  RunFor(0.35f);  // three round trips of 0.05 s legs
  EXPECT_FALSE(tween::IsTweening(first));
  EXPECT_FLOAT_EQ(lock->transform()->localPosition().x, 0.0f) << "a ping-pong ends where it began";

  PlayerProgress::Instance()->Unlock("gold_fox");
  slot->UpdateLockOverlay();
  EXPECT_FALSE(lock->activeSelf());
  // The reset happens while the slot is inactive and nobody calls UpdateLockOverlay afterwards, so
  // only the enabling can bring the lock back. activeSelf reads the lock's own flag, which its
  // parent's state does not change.
  slotObject->SetActive(false);
  PlayerProgress::Instance()->ResetItems();
  slotObject->SetActive(true);
  EXPECT_TRUE(lock->activeSelf()) << "enabling the slot checks the lock again";
}

TEST_F(CollectionItemSlotTest, ASlotWithoutACostumeWarnsAndKeepsWorking) {
  auto slot = GameObject::Create("Empty")->AddComponent<CollectionItemSlot>();
  auto copy = GameObject::Create("Shown");
  // The item is supplied by hand before the start, because without a costume there is nothing to
  // copy. The start must then cope with an item whose costume is null.
  slot->SetItem(copy->AddComponent<CostumeVariant>());
  Step();
  EXPECT_TRUE(log().Contains("a slot without a costume", LogLevel::Warning));
  EXPECT_EQ(slot->Item()->itemName, "") << "no costume id to take";
  EXPECT_EQ(slot->lockOverlay, nullptr);
}

}  // namespace
