// The costume screen, the prize draw's reveal panel and the variant registrar on a small scene: a player
// carrying four costumes (one with a colour variant, one link entry), a carousel of their slots, a navigator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/loop/application.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "hud_scene.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/costumes/costume_picker_panel.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/costumes/costume_variant_registrar.h"
#include "ui/navigator/screen_id.h"

using namespace engine;

namespace {

// Tabby, Shadow and Fox Den all share kTabby, so a body colour cannot tell those three apart. What
// the tests compare is kBrindle against kDusk. The sparks have a tone of their own, so a check on
// the particle colour cannot pass by picking up the body colour.
const Color kBrindle(0.7f, 0.4f, 0.2f, 1.0f);
const Color kDusk(0.3f, 0.2f, 0.4f, 1.0f);
const Color kDuskSparks(0.6f, 0.4f, 0.7f, 1.0f);
const Color kTabby(0.3f, 0.6f, 0.3f, 1.0f);

// Setup comes in two steps. SetUp makes the player, the costumes and the starting progress; Build
// then puts the carousel and the screen over them. A test calls Build itself, which lets it change
// what is worn before any widget wakes.
class CostumeScreenTest : public HudScene {
 protected:
  Ref<PlayerCharacter> player;
  Ref<GameplayEffects> effects;
  Ref<AnalyticsTracker> tracker;
  Ref<CostumeVariant> brindle, tabby, shadow, den;
  // Filled by Build in the order brindle, tabby, shadow, den, so slots[i] belongs to carousel stop
  // i. The numbers passed to Select rely on that order.
  std::vector<Ref<CollectionItemSlot>> slots;
  Ref<ItemCarousel> carousel;
  Ref<Text> status;
  Ref<VariantButtonList> variants;
  Ref<GameObject> decor;
  Ref<CostumeSelectionScreen> screen;

  void SetUp() override {
    HudScene::SetUp();
    effects = GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    effects->popupObject = GameObject::Create("Popup");
    effects->popupText = effects->popupObject->AddComponent<Text>();
    effects->burstEffect = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ScreenNavigator::Instance()->fallbackClips.Add(Clip("Audio/swish"));
    tracker = GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
    player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
    auto model = Child(player->gameObject(), "Model");
    brindle = Costume(model, "Brindle", kBrindle);
    // Variant 0 is the costume's own look; variant 1 is a colour of its own.
    Variant(brindle, "brindle_variant0", kBrindle, kBrindle);
    // Only variant 1 joins the costume's `variants` list. Variant 0 is just a second component on
    // the same object, yet a slot is expected to offer both, with variant 0 at index 0.
    brindle->variants.Add(Variant(brindle, "brindle_variant1", kDusk, kDuskSparks));
    tabby = Costume(model, "Tabby", kTabby);
    shadow = Costume(model, "Shadow", kTabby);
    den = Costume(model, "Fox Den", kTabby);
    den->isLinkEntry = true;
    den->linkUrl = "https://brindlefox.example/den";
    player->wornItem = brindle;
    // Brindle alone stays active, matching wornItem. Worn checks both, so every test begins with
    // Worn(brindle) true and the other three false.
    for (const auto& costume : {tabby, shadow, den}) costume->gameObject()->SetActive(false);
    // The costume and its variant 0 are separate ids and each needs its own unlock. Variant 1 and
    // the other costumes stay locked until a test unlocks them.
    PlayerProgress::Instance()->UnlockItem("brindle", true);
    PlayerProgress::Instance()->UnlockItem("brindle_variant0", true);
  }

  static Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Gives each costume two renderers, Body and Eyes, with Eyes as the excluded one. A recolouring
  // can then be checked on both sides: Body must change and Eyes must not.
  static Ref<CostumeVariant> Costume(const Ref<GameObject>& model, const std::string& name, Color look) {
    auto go = Child(model, name);
    Child(go, "Body")->AddComponent<MeshRenderer>();
    auto eyes = Child(go, "Eyes")->AddComponent<MeshRenderer>();
    auto costume = go->AddComponent<CostumeVariant>();
    costume->itemName = name;
    costume->defaultMaterial.color = look;
    costume->excludedRenderer = eyes;
    return costume;
  }
  // Puts the variant on the costume's own object, so one object can carry several. It does not
  // enter the variant in the costume's list; the caller does that with the returned reference.
  static Ref<TintedWearableItem> Variant(const Ref<CostumeVariant>& costume, const std::string& id, Color look,
                                         Color sparks) {
    auto variant = costume->gameObject()->AddComponent<TintedWearableItem>();
    variant->itemName = id;
    variant->material.color = look;
    variant->buttonColor = look;
    variant->particleColor = sparks;
    return variant;
  }
  // Looks the child up by name, so it works both on a worn costume and on the display copy that a
  // slot makes of it.
  static Color BodyOf(const Ref<CostumeVariant>& costume) {
    return costume->transform()->Find("Body")->gameObject()->GetComponent<Renderer>()->material.color;
  }
  static Color EyesOf(const Ref<CostumeVariant>& costume) {
    return costume->transform()->Find("Eyes")->gameObject()->GetComponent<Renderer>()->material.color;
  }

  // The screen over a carousel of one slot per costume; `bare` adds a last carousel stop with no slot.
  void Build(bool bare = false) {
    // The widgets are made from the inside out: carousel stops and slots first, then the screen
    // that refers to them. The carousel and the screen get their fields through Widget, while
    // their objects are still inactive, so they wake with everything wired.
    auto canvas = RectTransform::CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto view = RectTransform::CreateGameObject("Scroll", canvas->transform());
    auto scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto strip = RectTransform::CreateGameObject("Content", view->transform());
    scroll->content = strip->transform().As<RectTransform>();
    // The text sits on a child of "Status" because the line is shown or hidden through its parent,
    // which is what StatusShown looks at.
    status = Child(RectTransform::CreateGameObject("Status", canvas->transform()), "Line")->AddComponent<Text>();
    decor = Child(canvas, "Garland");
    variants = Child(canvas, "Variants")->AddComponent<VariantButtonList>();
    // Two buttons, one for each of Brindle's variants: button 0 stands for variant 0 and button 1
    // for variant 1.
    for (int i = 0; i < 2; ++i) {
      auto button = Child(variants->gameObject(), "Colour" + std::to_string(i));
      auto indexed = button->AddComponent<IndexedButton>();
      indexed->button = button->AddComponent<Button>();
      indexed->tintTarget = button->AddComponent<Image>();
      variants->buttons.Add(indexed);
    }
    carousel = Widget<ItemCarousel>("Carousel", [&](ItemCarousel& c) {
      c.scroll = scroll;
      for (const auto& costume : {brindle, tabby, shadow, den}) {
        auto slotObject = RectTransform::CreateGameObject("Slot " + costume->itemName, strip->transform());
        auto stop = slotObject->AddComponent<TransformOscillator>();
        stop->displayName = costume->itemName;
        auto slot = slotObject->AddComponent<CollectionItemSlot>();
        slot->costume = costume;
        // The overlay is a child known by the slot's own constant. No line of the fixture assigns
        // `lockOverlay`, although the tests read it, so renaming this child would break them.
        Child(slotObject, CollectionItemSlot::LockOverlayName);
        slots.push_back(slot);
        c.slots.Add(stop);
      }
      // Makes a fifth stop, index 4, that has no counterpart in `slots`.
      if (bare) c.slots.Add(RectTransform::CreateGameObject("Bare", strip->transform())->AddComponent<TransformOscillator>());
    });
    screen = Widget<CostumeSelectionScreen>("Costumes", [&](CostumeSelectionScreen& s) {
      for (const auto& slot : slots) s.slots.Add(slot);
      s.carousel = carousel;
      s.statusText = status;
      s.variantButtons = variants;
      s.decorObjects.Add(decor);
    });
    Step();
    Step();
  }
  // The navigator's history [0, 6]: the costume screen opened from the start screen.
  void OpenCostumes() {
    // The run outlasts the navigator's slide, so the screen change is complete when the test goes
    // on.
    ScreenNavigator::Instance()->Show(ScreenId::Costumes);
    RunFor(1.05f);
  }
  // The carousel takes a scroll position from 0 to 1, so a stop becomes its share of the way: with
  // four stops, stop 1 is 1/3 and stop 3 is 1; with the bare one added, stop 4 is 1. There must be
  // at least two stops, or the division is by zero.
  void Select(int stop) {
    carousel->OnScroll(static_cast<float>(stop) / static_cast<float>(carousel->StopCount() - 1));
  }
  bool StatusShown() const { return status->transform()->parent()->gameObject()->activeSelf(); }
  // Both halves matter: the player must name the costume as worn, and the costume's object must be
  // active. Either one alone would let a half-finished change pass.
  bool Worn(const Ref<CostumeVariant>& costume) const {
    return player->wornItem == costume && costume->gameObject()->activeSelf();
  }
  // The "(none)" default makes a missing key read differently from any name the tests store.
  static std::string Stored() { return PlayerPrefs::GetString(PreferenceKey::SelectedCostume, "(none)"); }
};

TEST_F(CostumeScreenTest, SelectingAnOwnedCostumeWearsItStoresItsNameReportsAndGoesBackOneScreen) {
  Build();
  PlayerProgress::Instance()->Unlock("tabby");
  OpenCostumes();
  // Opening the screen may leave hits of its own. Clearing them afterwards makes hits[0] the first
  // one caused by the selection.
  tracker->hits.clear();
  Select(1);
  // The list of sent events is not cleared, so its length is kept instead: the first event the
  // selection sends lands at exactly this index, whatever follows it.
  const std::size_t sent = Analytics::Sent().size();

  screen->OnSelect();

  EXPECT_TRUE(Worn(tabby));
  EXPECT_FALSE(brindle->gameObject()->activeSelf()) << "the old costume is hidden";
  EXPECT_EQ(Stored(), "Tabby") << "the item name is stored, not the id";
  ASSERT_GE(tracker->hits.size(), 1u);
  EXPECT_EQ(tracker->hits[0].kind, "event");
  EXPECT_EQ(tracker->hits[0].category, "Costume");
  EXPECT_EQ(tracker->hits[0].action, "WearCostume");
  // The report carries the id "tabby", while the preference holds the item name "Tabby". The two
  // differ only in case and must not be swapped.
  EXPECT_EQ(tracker->hits[0].label, "tabby");
  EXPECT_EQ(tracker->hits[0].value, 1);
  ASSERT_GT(Analytics::Sent().size(), sent) << "the wear is reported before the screen changes";
  const CustomEventRecord event = Analytics::Sent()[sent];
  EXPECT_EQ(event.name, "WearCostume");
  EXPECT_EQ(event.values.At("costume").Unbox<std::string>(), "tabby");
  EXPECT_EQ(event.values.At("coinBalance").Unbox<int>(), PlayerProgress::Instance()->Coins());
  RunFor(1.05f);
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Main));
}

TEST_F(CostumeScreenTest, ALockedLinkEntryOpensItsPageShowsThePopupAndStays) {
  Build();
  OpenCostumes();
  // The check below compares the whole list, so it must start empty. A list of one entry then also
  // proves that the page was opened only once.
  Application::ClearOpenedUrls();
  Select(3);

  screen->OnSelect();
  RunFor(1.05f);

  EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{"https://brindlefox.example/den"});
  EXPECT_EQ(effects->popupText->text, CostumeSelectionScreen::LinkPopup);
  // Taking the last event after a full slide's time shows that nothing was reported after the
  // link, such as a change of screen.
  EXPECT_EQ(Analytics::Sent().back().name, "OpenCostumeLink");
  EXPECT_TRUE(Worn(brindle)) << "a link is never worn";
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Costumes));

  // Stop 2 is Shadow, locked but no link, which covers the plain locked case. The missing key at
  // the end speaks for both attempts: neither the link nor the locked costume was stored.
  Select(2);
  screen->OnSelect();
  EXPECT_TRUE(Worn(brindle)) << "a locked costume is not worn either";
  EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::SelectedCostume));
}

TEST_F(CostumeScreenTest, TheStatusLineFollowsTheSelectionAndALockedCostumeNeverReadsAsOwned) {
  Build();
  struct Case {
    int stop;
    bool shown;
    std::string text;
  };
  // The order of the stops is part of the test. Each locked stop comes straight after one that
  // shows a text, so a line that was not cleared would still read as owned or as a link.
  const Case cases[] = {
      {0, true, CostumeSelectionScreen::OwnedText},
      {1, false, ""},  // locked, right after an owned one
      {3, true, CostumeSelectionScreen::LinkText},
      {2, false, ""},
  };
  for (const Case& c : cases) {
    // No frame runs between the scroll and the checks, so the status line has to change within the
    // scroll call itself.
    Select(c.stop);
    EXPECT_EQ(StatusShown(), c.shown) << "at stop " << c.stop;
    EXPECT_EQ(status->text, c.text) << "at stop " << c.stop;
  }
  // The loop ended on stop 2, so Shadow is the selected costume when it is unlocked and the line
  // must change without a new selection. Tabby's overlay shows that the refresh goes by each
  // slot's own costume.
  PlayerProgress::Instance()->Unlock("shadow");
  EXPECT_EQ(status->text, CostumeSelectionScreen::OwnedText) << "an unlock while shown updates the line";
  EXPECT_FALSE(slots[2]->lockOverlay->activeSelf()) << "and the slot's lock";
  EXPECT_TRUE(slots[1]->lockOverlay->activeSelf());
}

TEST_F(CostumeScreenTest, WearingAStopWithoutASlotKeepsTheCostumeOn) {
  Build(true);
  Select(4);
  // Wear is called directly, without OnSelect, so the screen must cope with a stop that has no
  // slot at this level too. The outfit stays and the log says why.
  screen->Wear();
  EXPECT_TRUE(Worn(brindle));
  EXPECT_TRUE(log().Contains("holds no costume"));
}

TEST_F(CostumeScreenTest, AVariantIsPutOnOnlyWhenItExistsAndIsUnlocked) {
  Build();
  OpenCostumes();
  // The slot counts two variants although the costume's list holds one, because variant 0 is
  // included. Index 2 is therefore the first one past the end.
  ASSERT_EQ(slots[0]->variantMaterials.Count(), 2) << "the display copy's two variants";
  struct Case {
    int stop;
    int index;
    const char* unlock;
    bool applied;
    const char* why;
  };
  // The cases share one scene and run in order. The unlocking case has to be last, since after it
  // Brindle's body is kDusk and the refused cases before it could no longer expect otherwise.
  const Case cases[] = {
      {0, -1, nullptr, false, "below the list"},
      {0, 2, nullptr, false, "past the list"},
      {0, 1, nullptr, false, "variant 1 is locked"},
      {1, 0, nullptr, false, "a locked costume has no variant to wear"},
      {0, 1, "brindle_variant1", true, "unlocked"},
  };
  for (const Case& c : cases) {
    if (c.unlock != nullptr) PlayerProgress::Instance()->Unlock(c.unlock);
    Select(c.stop);
    screen->SelectVariant(c.index);
    // The comparison gives a bool that must equal `applied`, so one line covers both outcomes:
    // refused cases leave the body some other colour than kDusk.
    EXPECT_EQ(BodyOf(brindle) == kDusk, c.applied) << c.why;
    EXPECT_TRUE(Worn(brindle)) << c.why;
  }
  EXPECT_EQ(EyesOf(brindle), kBrindle) << "the excluded renderer keeps the costume's own look";
  EXPECT_EQ(brindle->particleColor, kDuskSparks);
  EXPECT_EQ(BodyOf(slots[0]->Item()), kDusk) << "the display copy shows the variant too";

  // Stop 0 is still selected and variant 0 was unlocked in SetUp, so this needs no further
  // preparation.
  screen->SelectVariant(0);
  EXPECT_EQ(BodyOf(brindle), kBrindle) << "variant 0 is the costume's own look";
}

TEST_F(CostumeScreenTest, AVariantPutOnACostumeNotShownYetKeepsItsColourPastTheCostumesFirstFrame) {
  // This comes before Build because Build runs two frames. Being inactive during them, Brindle has
  // not started yet when the variant is put on, which is the situation under test.
  brindle->gameObject()->SetActive(false);
  tabby->gameObject()->SetActive(true);
  player->wornItem = tabby;
  Build();
  PlayerProgress::Instance()->Unlock("brindle_variant1");
  Select(0);
  screen->SelectVariant(1);
  // In this frame Brindle gets its first start, the moment at which its default colour could
  // overwrite the variant's.
  Step();
  EXPECT_TRUE(Worn(brindle));
  EXPECT_EQ(BodyOf(brindle), kDusk) << "its first start does not put the costume's own look back";
}

TEST_F(CostumeScreenTest, TheVariantButtonsOfferTheSelectedOwnedCostumesColours) {
  Build();
  OpenCostumes();
  auto button = [&](int i) { return variants->buttons[i]; };
  ASSERT_TRUE(button(0)->gameObject()->activeSelf());
  EXPECT_TRUE(button(0)->unlocked);
  EXPECT_FALSE(button(1)->unlocked);

  PlayerProgress::Instance()->Unlock("brindle_variant1");
  EXPECT_TRUE(button(1)->unlocked) << "a variant won while the screen shows unlocks its button";
  // Invoking the click, not SelectVariant, also checks that the button is connected to the screen
  // with the right index.
  button(1)->button->onClick.Invoke();
  EXPECT_EQ(BodyOf(brindle), kDusk);

  Select(1);
  EXPECT_FALSE(button(0)->gameObject()->activeSelf()) << "a locked costume offers no colours";
  EXPECT_FALSE(button(1)->gameObject()->activeSelf());
}

TEST_F(CostumeScreenTest, TheStoredSelectionDressesEveryNewPlayerByItsExactName) {
  Build();
  // Only an exact item name changes the outfit. Nothing stored, the id in place of the name, and
  // an unknown name all leave Brindle on.
  const std::vector<std::pair<const char*, Ref<CostumeVariant>>> cases = {
      {nullptr, brindle}, {"Tabby", tabby}, {"tabby", brindle} /* differs in case only */, {"Nobody", brindle}};
  for (const auto& [stored, worn] : cases) {
    const std::string what = stored != nullptr ? stored : "(nothing stored)";
    // Undoes the previous case: after "Tabby" the player would still wear Tabby, and the cases
    // that expect Brindle would fail for the wrong reason.
    for (const auto& costume : {brindle, tabby}) costume->gameObject()->SetActive(costume == brindle);
    player->wornItem = brindle;
    if (stored != nullptr) PlayerPrefs::SetString(PreferenceKey::SelectedCostume, stored);
    else PlayerPrefs::DeleteKey(PreferenceKey::SelectedCostume);
    screen->RestoreSelection();
    EXPECT_TRUE(Worn(worn)) << what;
  }

  // A new player character asks for the stored costume when it starts.
  PlayerPrefs::SetString(PreferenceKey::SelectedCostume, "Shadow");
  // The fixture's `player` is replaced because Worn reads it. No one calls RestoreSelection this
  // time; the new character's start in the next frame has to bring the costume.
  player = GameObject::Create("Next player")->AddComponent<PlayerCharacter>();
  Step();
  EXPECT_TRUE(Worn(shadow));
}

TEST_F(CostumeScreenTest, LeavingShrinksTheDecorationsAwayAndShowingBringsThemBack) {
  Build();
  RunFor(1.05f);
  ASSERT_EQ(ScaleOf(decor), 1.0f) << "the screen's start popped it in";
  screen->Hide();
  // 0.45 s and then 0.1 s more bracket the end of the shrinking: the decoration is still active at
  // 0.45 s and must be gone, at scale 0, by 0.55 s.
  RunFor(0.45f);
  EXPECT_TRUE(decor->activeSelf()) << "still shrinking";
  RunFor(0.1f);
  EXPECT_FALSE(decor->activeSelf());
  EXPECT_EQ(ScaleOf(decor), 0.0f);

  // The object is active again at once, while its scale takes the slide time to grow back to 1.
  screen->Refresh();
  EXPECT_TRUE(decor->activeSelf());
  RunFor(1.05f);
  EXPECT_EQ(ScaleOf(decor), 1.0f) << "over the navigator's slide time";
}

TEST_F(CostumeScreenTest, TheProgressHandlerEndsWithTheScreen) {
  Build();
  // Only the difference counts, as other objects may listen to the same event. DestroyImmediate
  // takes effect without a frame, so the count can be read on the next line.
  const int before = PlayerProgress::Changed().Count();
  Object::DestroyImmediate(screen->gameObject());
  EXPECT_EQ(PlayerProgress::Changed().Count(), before - 1);
  PlayerProgress::Instance()->Unlock("tabby");
  EXPECT_TRUE(slots[1]->lockOverlay->activeSelf()) << "nobody updates the overlays for a screen that is gone";
}

// Adds the reveal panel to a scene that is already built. The panel has its own slots, Brindle at
// 0 and Tabby at 1, separate from the screen's `slots`, so each set makes its own display copies.
class CostumePickerTest : public CostumeScreenTest {
 protected:
  Ref<CostumePickerPanel> picker;
  std::vector<Ref<CollectionItemSlot>> prizeSlots;

  // The picker over slots of its own, put away until a reveal shows one.
  void SetUp() override {
    CostumeScreenTest::SetUp();
    Build();
    picker = Widget<CostumePickerPanel>("Picker", [&](CostumePickerPanel& p) {
      p.titleText = p.gameObject()->AddComponent<Text>();
      for (const auto& costume : {brindle, tabby}) {
        auto slotObject = Child(p.gameObject(), "Prize " + costume->itemName);
        // Made inactive before the slot is added, so that the slot first wakes, and makes its
        // copy, when a reveal shows it.
        slotObject->SetActive(false);
        auto slot = slotObject->AddComponent<CollectionItemSlot>();
        slot->costume = costume;
        p.slots.Add(slot);
        prizeSlots.push_back(slot);
      }
    });
    Step();
  }
};

TEST_F(CostumePickerTest, WearingAPrizeReturnsPastTheDrawToTheScreenBeforeTheCostumes) {
  struct Case {
    bool fromCostumes;
    std::vector<int> history;
  };
  // `history` is what the navigator should hold on the draw screen, and only its length is
  // compared: two entries when coming through the costumes, one otherwise. The first case ends on
  // Main with an empty history, which is the starting point the second one needs.
  for (const Case& c : {Case{true, {0, 6}}, Case{false, {0}}}) {
    if (c.fromCostumes) OpenCostumes();
    ScreenNavigator::Instance()->Show(ScreenId::PrizeDraw);
    RunFor(1.05f);
    ASSERT_EQ(ScreenNavigator::Instance()->history.Count(), static_cast<int>(c.history.size()));
    // For a plain costume the prize id and the costume id are the same.
    picker->Reveal("tabby", "tabby");
    const std::size_t sent = Analytics::Sent().size();

    picker->Wear();
    RunFor(1.05f);

    EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Main)) << "from costumes " << c.fromCostumes;
    EXPECT_EQ(ScreenNavigator::Instance()->history.Count(), 0);
    EXPECT_TRUE(Worn(tabby));
    EXPECT_EQ(Stored(), "Tabby");
    EXPECT_EQ(Analytics::Sent().at(sent).name, "WearCostume");
    // Puts Brindle back on by hand, so that the next round proves the change to Tabby anew.
    tabby->gameObject()->SetActive(false);
    brindle->gameObject()->SetActive(true);
    player->wornItem = brindle;
  }
}

TEST_F(CostumePickerTest, ARevealShowsTheSlotsCopyInTheVariantWonOrOnlyItsText) {
  picker->Reveal("brindle", "brindle_variant1");
  ASSERT_EQ(picker->shownSlot, prizeSlots[0]);
  ASSERT_NE(picker->shownVariant, nullptr);
  EXPECT_EQ(picker->shownVariant->Id(), "brindle_variant1");
  ASSERT_NE(prizeSlots[0]->Item(), nullptr) << "the slot made its copy when it was first shown";
  EXPECT_EQ(picker->shownDisplay, prizeSlots[0]->Item()->gameObject());
  EXPECT_TRUE(picker->shownDisplay->activeInHierarchy());
  // Runs the first frame of the copy just made, when its start could reset the colour. Three
  // Brindles are then compared: the prize copy must be kDusk, the worn one and the costume
  // screen's copy must stay kBrindle.
  Step();
  EXPECT_EQ(BodyOf(prizeSlots[0]->Item()), kDusk) << "the fresh copy keeps the colour won past its first frame";
  EXPECT_EQ(BodyOf(brindle), kBrindle) << "the worn costume is not recoloured by a reveal";
  EXPECT_EQ(BodyOf(slots[0]->Item()), kBrindle) << "nor the costume screen's copy";

  picker->Reveal("tabby", "tabby");
  EXPECT_EQ(picker->shownSlot, prizeSlots[1]);
  EXPECT_EQ(picker->shownVariant, nullptr) << "a plain costume matches no variant";
  EXPECT_FALSE(prizeSlots[0]->Item()->gameObject()->activeSelf()) << "the earlier copy is put away";
  EXPECT_TRUE(picker->shownDisplay->activeInHierarchy());

  // Kept because the next reveal replaces shownDisplay, and the test still has to see that this
  // copy was put away.
  const Ref<GameObject> tabbyCopy = picker->shownDisplay;
  picker->Reveal("nobody", "nobody_variant1");
  EXPECT_TRUE(log().Contains("no slot shows the costume nobody"));
  EXPECT_EQ(picker->shownSlot, nullptr) << "the earlier prize's slot is not this one";
  EXPECT_FALSE(tabbyCopy->activeSelf());
  // With no slot shown, Wear must neither change the outfit nor move the navigator.
  picker->Wear();
  EXPECT_TRUE(Worn(brindle)) << "there is nothing to wear";
  EXPECT_EQ(ScreenNavigator::Instance()->history.Count(), 0);
}

TEST_F(CostumeScreenTest, TheRegistrarMakesOneItemPerVariantUnderTheCostumesVariantIds) {
  Build();
  auto registrar = Widget<CostumeVariantRegistrar>("Registrar", [&](CostumeVariantRegistrar& r) {
    r.slot = slots[0];
    r.registerVariants = true;
  });
  // Differs from the first registrar only in leaving registerVariants at its default, so the flag
  // alone explains why it makes no items.
  auto idle = Widget<CostumeVariantRegistrar>("Idle", [&](CostumeVariantRegistrar& r) { r.slot = slots[0]; });
  Step();
  const auto items = registrar->gameObject()->GetComponents<TintedWearableItem>();
  // Two items come from a costume whose list has one entry: the slot's variants count from variant
  // 0, and the items follow that order.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Id(), "brindle_variant0");
  EXPECT_EQ(items[1]->Id(), "brindle_variant1");
  EXPECT_EQ(items[1]->material.color, kDusk);
  EXPECT_EQ(items[1]->particleColor, kDuskSparks);
  EXPECT_EQ(idle->gameObject()->GetComponents<TintedWearableItem>().size(), 0u) << "registerVariants is off";
}

}  // namespace
