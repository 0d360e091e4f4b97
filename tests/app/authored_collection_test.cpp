// The costume collection as the authored menu scene holds it: the player's costume and its colour
// variants, the collection slot's display copy and the starting unlock, across a restart.
#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_loader.h"
#include "entities/player/player_character.h"
#include "progression/collection/collection_item_slot.h"
#include "progression/collection/costume_variant.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

class AuthoredCollection : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
  }
  void Enter() {
    LoadSceneNow("menu");
    RunFor(0.6f);
  }
  static Ref<CostumeVariant> Worn() { return PlayerCharacter::Current()->wornItem.As<CostumeVariant>(); }
  static Color Part(const Ref<CostumeVariant>& costume, const char* name) {
    return costume->transform()->Find(name)->gameObject()->GetComponent<Renderer>()->material.color;
  }
};

TEST_F(AuthoredCollection, AVariantUnlocksColoursItsWearerAndItsUnlockSurvivesARestart) {
  Enter();
  Ref<CostumeVariant> costume = Worn();
  ASSERT_NE(costume, nullptr) << "the player wears a costume with variants";
  ASSERT_EQ(costume->variants.Count(), 2);
  const Color own = Part(costume, "Body");
  EXPECT_EQ(own, costume->defaultMaterial.color) << "the costume starts in its own look";
  EXPECT_TRUE(costume->IsUnlocked()) << "the starting costume is unlocked by the scene";
  EXPECT_TRUE(costume->IsVariantUnlocked(0));
  EXPECT_FALSE(costume->IsVariantUnlocked(1));

  PlayerProgress::Instance()->Unlock(costume->variants[0]->Id());
  ASSERT_TRUE(costume->IsVariantUnlocked(1)) << "the authored variant carries the id the costume tests";
  costume->SetMaterial(costume->variants[0]->material);
  EXPECT_EQ(Part(costume, "Body"), costume->variants[0]->material.color);
  EXPECT_EQ(Part(costume, "Eyes"), own) << "the eyes keep their look";

  // A new process on the same data folder.
  PlayerProgress::ResetClassWide();
  PlayerPrefs::ReloadFromDisk();
  Enter();
  costume = Worn();
  EXPECT_TRUE(costume->IsVariantUnlocked(1)) << "the unlock was saved";
  EXPECT_FALSE(costume->IsVariantUnlocked(2));
  EXPECT_EQ(Part(costume, "Body"), own) << "a worn variant's look is not stored";
}

TEST_F(AuthoredCollection, TheCostumeScreenShowsADisplayCopyUnderItsOwnId) {
  Enter();
  ScreenNavigator::Instance()->Show(static_cast<int>(ScreenId::Costumes));
  RunFor(1.5f);
  Ref<CollectionItemSlot> slot = Object::FindObjectOfType<CollectionItemSlot>();
  ASSERT_NE(slot, nullptr);
  Ref<CostumeVariant> copy = slot->Item();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, Worn());
  EXPECT_EQ(copy->Id(), "display_brindle");
  EXPECT_EQ(Worn()->Id(), "brindle");
  EXPECT_EQ(slot->buttonColors.Count(), 2) << "one button colour per variant";
  EXPECT_FALSE(slot->lockOverlay->activeSelf()) << "the starting costume shows no lock";
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
}

}  // namespace
