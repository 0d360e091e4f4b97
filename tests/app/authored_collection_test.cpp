// The costume collection as the authored menu scene holds it: the player's costume and its colour
// variants, the collection slot's display copy and the starting unlock, across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "app/carousel_keys.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_loader.h"
#include "entities/player/player_character.h"
#include "progression/collection/collection_item_slot.h"
#include "progression/collection/costume_variant.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/lists/indexed_button.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

// Runs the authored content through real scenes. SetUp loads the content build, but a test has to
// call Enter or load a scene itself before it reads the player or a screen. Restart loads no scene
// either, so the caller does that next.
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
  // Looks the costume up anew on each call. A reference kept across a scene load belongs to the
  // earlier scene's player, so tests fetch it again.
  static Ref<CostumeVariant> Worn() { return PlayerCharacter::Current()->wornItem.As<CostumeVariant>(); }
  // The named child must exist and carry a Renderer, as neither is checked here.
  static Color Part(const Ref<CostumeVariant>& costume, const char* name) {
    return costume->transform()->Find(name)->gameObject()->GetComponent<Renderer>()->material.color;
  }
  // A new process on the same data folder.
  static void Restart() {
    // Drops the progress held in memory and rereads the preferences, so that only what reached the
    // disk is left.
    PlayerProgress::ResetClassWide();
    PlayerPrefs::ReloadFromDisk();
  }
  void OpenCostumes() {
    ScreenNavigator::Instance()->Show(static_cast<int>(ScreenId::Costumes));
    RunFor(1.5f);
  }
  // The path is relative to the costume panel, and an unknown path gives an empty reference that
  // Press reports.
  static Ref<Button> CostumeButton(const std::string& path) {
    Ref<ScreenPanel> panel = ScreenNavigator::Instance()->panels[static_cast<int>(ScreenId::Costumes)];
    Ref<Transform> found = panel->transform()->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<Button>() : Ref<Button>();
  }
  void Press(const std::string& path) {
    Ref<Button> button = CostumeButton(path);
    // A fatal assertion in a helper leaves only the helper, so the calling test still goes on to
    // its next line.
    ASSERT_NE(button, nullptr) << "no button " << path << " on the costume screen";
    app::MenuDriver::Click(button);
    RunFor(1.5f);
  }
  void StepCarousel(int direction) {
    app::StepCarousel(direction);
    RunFor(1.0f);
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
  // Index 0 is the costume's own look, and index n stands for variants[n - 1]: index 1 is
  // variants[0].
  EXPECT_TRUE(costume->IsVariantUnlocked(0));
  EXPECT_FALSE(costume->IsVariantUnlocked(1));

  // The unlock goes through the player's progress by id, and the costume is expected to see it
  // without a reload.
  PlayerProgress::Instance()->Unlock(costume->variants[0]->Id());
  ASSERT_TRUE(costume->IsVariantUnlocked(1)) << "the authored variant carries the id the costume tests";
  costume->SetMaterial(costume->variants[0]->material);
  EXPECT_EQ(Part(costume, "Body"), costume->variants[0]->material.color);
  // The eyes are compared with the body's original colour, which both parts share at the start;
  // SetMaterial may change only the body.
  EXPECT_EQ(Part(costume, "Eyes"), own) << "the eyes keep their look";

  // A new process on the same data folder.
  PlayerProgress::ResetClassWide();
  // Without the reset and reload the unlock would still be in memory, and the check below would
  // pass even if nothing had been saved.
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
  Ref<CollectionItemSlot> slot = CostumeSelectionScreen::Instance()->slots[0];
  ASSERT_NE(slot, nullptr);
  Ref<CostumeVariant> copy = slot->Item();
  ASSERT_NE(copy, nullptr);
  // The slot shows an object of its own, so changing the display does not touch the costume the
  // player wears.
  EXPECT_NE(copy, Worn());
  EXPECT_EQ(copy->Id(), "display_brindle");
  EXPECT_EQ(Worn()->Id(), "brindle");
  // Two variants plus the own look make three.
  EXPECT_EQ(slot->buttonColors.Count(), 3) << "one button colour per variant, the costume's own look first";
  EXPECT_FALSE(slot->lockOverlay->activeSelf()) << "the starting costume shows no lock";
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
}

TEST_F(AuthoredCollection, ACostumeChosenOnItsScreenIsWornInPlayAndAgainAfterARestart) {
  Enter();
  // Unlocked first, because the test is about wearing an owned costume.
  PlayerProgress::Instance()->Unlock("tabby");
  OpenCostumes();
  StepCarousel(1);
  ASSERT_EQ(CostumeSelectionScreen::Instance()->carousel->selected, 1) << "right steps to the second costume";
  Press("Wear");
  EXPECT_EQ(Worn()->Id(), "tabby");
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Main)) << "wearing goes back";
  // The stored value is "Tabby" while the id is "tabby", so the two strings cannot be swapped for
  // each other.
  EXPECT_EQ(PlayerPrefs::GetString(PreferenceKey::SelectedCostume), "Tabby");

  Restart();
  // The game scene is loaded directly, without the menu, so the costume can only come from the
  // stored preference.
  LoadSceneNow("game");
  RunFor(0.6f);
  ASSERT_NE(Worn(), nullptr);
  EXPECT_EQ(Worn()->Id(), "tabby") << "the game scene's player starts in the stored costume";
  EXPECT_TRUE(Worn()->gameObject()->activeInHierarchy());
  // The starting costume's model must be off, or two costumes would show at once.
  EXPECT_FALSE(PlayerCharacter::Current()->transform()->Find("Model/Brindle")->gameObject()->activeSelf());
}

TEST_F(AuthoredCollection, AVariantButtonColoursTheWearerOnlyOnceItsVariantIsUnlockedAndStaysUnlocked) {
  Enter();
  OpenCostumes();
  Ref<CostumeVariant> costume = Worn();
  const Color own = Part(costume, "Body");
  // The reference is kept across the unlock below to show that the button already on screen
  // changes, with no need to reopen it.
  Ref<IndexedButton> dusk = CostumeButton("Variants/Variant1")->GetComponent<IndexedButton>();
  ASSERT_TRUE(dusk->gameObject()->activeSelf());
  EXPECT_FALSE(dusk->unlocked);
  Press("Variants/Variant1");
  EXPECT_EQ(Part(costume, "Body"), own) << "a locked variant cannot be selected";
  // The warning proves that the press reached the button and was refused; an unchanged colour
  // alone would also fit a press that never arrived.
  EXPECT_TRUE(log().Contains(IndexedButton::LockedWarning));

  PlayerProgress::Instance()->Unlock("brindle_variant1");
  EXPECT_TRUE(dusk->unlocked) << "the unlock reaches the shown buttons";
  Press("Variants/Variant1");
  EXPECT_EQ(Part(costume, "Body"), costume->variants[0]->material.color);
  EXPECT_EQ(Part(costume, "Eyes"), own);

  Restart();
  Enter();
  OpenCostumes();
  EXPECT_TRUE(CostumeButton("Variants/Variant1")->GetComponent<IndexedButton>()->unlocked) << "the unlock was saved";
  // The second variant serves as the counter-check: only what was unlocked comes back.
  EXPECT_FALSE(CostumeButton("Variants/Variant2")->GetComponent<IndexedButton>()->unlocked);
}

TEST_F(AuthoredCollection, TheTerminalListsTheCostumesWithTheirStatesAndDrawsThePlayerInItsCostumesColour) {
  Enter();
  // With one costume worn, one owned and one still locked, a single list shows all three states.
  PlayerProgress::Instance()->Unlock("tabby");
  OpenCostumes();
  StepCarousel(1);
  app::MenuDriver menu;
  // The menu works on the buttons handed to it, so they are collected after the carousel step, and
  // again after the next one.
  menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
  const app::ViewModel view = app::BuildView({13, 20}, menu);
  const std::vector<std::string> expected = {"  Brindle: worn", "> Tabby: owned", "  Shadow: locked",
                                             "  Fox Den: link, enter opens its page"};
  auto first = std::find(view.hud.begin(), view.hud.end(), expected.front());
  ASSERT_NE(first, view.hud.end()) << "no costume lines on screen 6";
  // Compares four consecutive lines from the first match, so order and adjacency are checked along
  // with the texts.
  EXPECT_EQ(std::vector<std::string>(first, first + 4), expected);
  EXPECT_EQ(std::count(view.hud.begin(), view.hud.end(), "Locked"), 0) << "the slots' own texts are not said twice";
  std::vector<std::string> labels;
  for (const app::MenuItem& item : view.menu) labels.push_back(item.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Wear", "Back"})) << "Tabby has no colours";
  ASSERT_TRUE(view.wornColour.has_value());
  // The carousel stands on Tabby, yet the colour is still Brindle's: browsing does not change what
  // is worn.
  EXPECT_EQ(app::PlayerColour(view.wornColour), 3) << "brindle's own look is nearest yellow";

  StepCarousel(-1);
  menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
  labels.clear();
  for (const app::MenuItem& item : app::BuildView({13, 20}, menu).menu) labels.push_back(item.label);
  // Colour 1 is the own look, so Variant1 appears as Colour 2 and Variant2 as Colour 3.
  EXPECT_EQ(labels, (std::vector<std::string>{"Wear", "Colour 1", "Colour 2: locked", "Colour 3: locked", "Back"}));

  PlayerProgress::Instance()->Unlock("brindle_variant2");
  Press("Variants/Variant2");
  EXPECT_EQ(app::PlayerColour(app::BuildView({13, 20}, menu).wornColour), 7) << "frost is nearest white";
}

// Without a worn colour the result is 6. The sixth case, a strong red-orange, must give 3, because
// red is kept for the guards.
TEST(PlayerColour, TheNearestTerminalColourButTheGuardsRed) {
  struct Case {
    std::optional<app::Rgb> worn;
    int colour;
  };
  const Case cases[] = {{std::nullopt, 6},         {app::Rgb{0.3f, 0.65f, 0.35f}, 2}, {app::Rgb{0.72f, 0.45f, 0.2f}, 3},
                        {app::Rgb{0.35f, 0.2f, 0.45f}, 4}, {app::Rgb{0.55f, 0.25f, 0.6f}, 5}, {app::Rgb{0.9f, 0.3f, 0.1f}, 3},
                        {app::Rgb{0.85f, 0.9f, 0.95f}, 7}};
  // On failure the message prints the case's red component, or -1 for the case without a colour,
  // to tell which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(app::PlayerColour(c.worn), c.colour) << (c.worn ? c.worn->r : -1.0f);
}

}  // namespace
