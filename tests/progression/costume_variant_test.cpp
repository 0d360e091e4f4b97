/*
 * Checks how a costume colours its renderers and decides which of its variants are unlocked. At
 * its start the costume gathers the active renderers and gives them the default material;
 * SetMaterial later recolours those same renderers except the excluded one. Unlock checks do not
 * need the start: they build ids from the item's name and look them up in the shared progress.
 * Tests about looks therefore call Step first, while tests about unlocks can ask at once.
 */
#include "progression/collection/costume_variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

Material Tint(Color c) {
  Material m;
  m.color = c;
  return m;
}

class CostumeVariantTest : public GameFixture {
 protected:
  // A costume "Red Fox" with a body, a tail, an eye left alone by variants, and two variants.
  Ref<CostumeVariant> MakeCostume() {
    auto go = GameObject::Create("RedFox");
    auto costume = go->AddComponent<CostumeVariant>();
    costume->itemName = "Red Fox";
    costume->defaultMaterial = Tint(Color::red());
    costume->particleColor = Color::yellow();
    costume->particles = go->AddComponent<ParticleSystem>();
    go->AddComponent<MeshRenderer>();
    for (const char* part : {"Tail", "Eye"}) {
      auto child = GameObject::Create(part);
      child->transform()->SetParent(go->transform(), false);
      child->AddComponent<MeshRenderer>();
    }
    // Switched off before the first Step, because renderers are gathered at the start and this one
    // has to be missed.
    auto hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(go->transform(), false);
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    costume->excludedRenderer = go->transform()->Find("Eye")->gameObject()->GetComponent<Renderer>();
    for (int i = 0; i < 2; ++i) costume->variants.Add(go->AddComponent<TintedWearableItem>());
    return costume;
  }
  // An empty child name means the costume's own object. Any other name must be a direct child with
  // a renderer, since the result is used without a check.
  static Color ColorOf(const Ref<CostumeVariant>& costume, const std::string& child) {
    Ref<Transform> t = child.empty() ? costume->transform() : costume->transform()->Find(child);
    return t->gameObject()->GetComponent<Renderer>()->material.color;
  }
};

TEST_F(CostumeVariantTest, StartGivesTheActiveRenderersTheDefaultLookAndTheParticleColour) {
  auto costume = MakeCostume();
  Step();
  EXPECT_EQ(costume->renderers.Count(), 3) << "own, tail and eye; the inactive child is not gathered";
  // The default look covers the eye too. The exclusion applies only to materials set through
  // SetMaterial.
  for (const char* part : {"", "Tail", "Eye"}) EXPECT_EQ(ColorOf(costume, part), Color::red()) << part;
  EXPECT_EQ(ColorOf(costume, "Hidden"), Color::white());
  EXPECT_EQ(costume->particles->startColor, Color::yellow());
}

TEST_F(CostumeVariantTest, AVariantMaterialLeavesTheExcludedRendererAlone) {
  auto costume = MakeCostume();
  Step();
  costume->SetMaterial(Tint(Color::blue()));
  EXPECT_EQ(ColorOf(costume, ""), Color::blue());
  EXPECT_EQ(ColorOf(costume, "Tail"), Color::blue());
  EXPECT_EQ(ColorOf(costume, "Eye"), Color::red());
  costume->ApplyDefault();
  EXPECT_EQ(ColorOf(costume, "Tail"), Color::red()) << "the default look comes back";
}

TEST_F(CostumeVariantTest, VariantUnlocksNeedTheCostumeAndTheirOwnIdWithinTheList) {
  auto costume = MakeCostume();
  Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  EXPECT_EQ(costume->VariantBaseId(), "red_fox_variant");
  // The variant's own id is unlocked first, while the costume is still locked, to show that this
  // id alone is not enough.
  progress->Unlock(costume->VariantId(1));
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(costume->IsVariantUnlocked(i)) << "costume locked, variant " << i;

  progress->Unlock(costume->Id());
  struct Case {
    int index;
    bool unlocked;
  };
  // With the costume unlocked, variant 0 needs no id of its own and variant 1 has its id from
  // above. Index 2 equals the length of the list and is accepted, but its id is still locked, so
  // it is false without an error. Index 3 is past the limit and is logged.
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}})
    EXPECT_EQ(costume->IsVariantUnlocked(c.index), c.unlocked) << "variant " << c.index;
  EXPECT_TRUE(log().Contains("no costume variant 3", LogLevel::Error));
  EXPECT_FALSE(log().Contains("no costume variant 2")) << "the list's length itself is a valid index";
  // A variant's id is the base id followed by its index, so "red_fox_variant" and 2 give the id
  // written out here.
  progress->Unlock("red_fox_variant2");
  EXPECT_TRUE(costume->IsVariantUnlocked(2));
}

TEST_F(CostumeVariantTest, AnUnlockedVariantColoursItsWearerAndSurvivesARestart) {
  auto costume = MakeCostume();
  Ref<TintedWearableItem> green = costume->variants[1];
  green->material = Tint(Color::green());
  Step();
  PlayerProgress::Instance()->Unlock(costume->Id());
  PlayerProgress::Instance()->Unlock(costume->VariantId(1));
  ASSERT_TRUE(costume->IsVariantUnlocked(1));
  costume->SetMaterial(green->material);
  EXPECT_EQ(ColorOf(costume, "Tail"), Color::green());

  // A new process: progress is read back from its file.
  PlayerProgress::ResetClassWide();
  // Preferences are read again as well, so neither store can answer from what this run left in
  // memory. The costume object itself stays, and only the progress behind its checks is new.
  PlayerPrefs::ReloadFromDisk();
  EXPECT_TRUE(costume->IsVariantUnlocked(1));
  EXPECT_FALSE(costume->IsVariantUnlocked(2));
}

TEST_F(CostumeVariantTest, AVariantShowsItsColoursOpaque) {
  auto item = GameObject::Create("v")->AddComponent<TintedWearableItem>();
  // Both alphas start below 1, at 0.1 and 0. The call must raise them to 1 and leave red, green
  // and blue as they are.
  item->buttonColor = {0.2f, 0.4f, 0.6f, 0.1f};
  item->particleColor = {1, 1, 1, 0};
  item->MakeOpaque();
  EXPECT_EQ(item->buttonColor, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(item->particleColor, Color::white());
}

}  // namespace
