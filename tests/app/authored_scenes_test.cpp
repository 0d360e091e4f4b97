// The three authored scenes of content/ as the game runs them: what each holds, where the launch scene
// routes, what the screens' buttons do, and that a headless run of each is repeatable with a clean log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/persist/temp_folder.h"
#include "../support/game_fixture.h"
#include "app/costume_view.h"
#include "app/game_host.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/menu_driver.h"
#include "app/null_front_end.h"
#include "app/options.h"
#include "app/view_builder.h"
#include "core/audio/music_playlist_player.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "engine/persist/save_notice.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/player_character.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/triggers/reward_trigger.h"
#include "core/events/event_bus.h"
#include "progression/bootstrap/game_bootstrap.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_panel.h"
#include "progression/objectives/objective_manager.h"
#include "run/session/game_session.h"
#include "services/lottery/reward_lottery.h"
#include "ui/time/time_format.h"
#include "ui/costumes/costume_picker_panel.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/hud/coin_counter.h"
#include "ui/hud/coin_gain_label.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/hud/collectible_target_icon.h"
#include "ui/hud/hud_counter_badge.h"
#include "ui/hud/score_counter.h"
#include "ui/hud/world_marker.h"
#include "ui/lists/level_list_view.h"
#include "ui/lists/level_row.h"
#include "ui/lists/set_list_view.h"
#include "ui/lists/set_row.h"
#include "ui/lists/star_counter.h"
#include "ui/missions/mission_list_view.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/prize/prize_draw_panel.h"
#include "ui/results/level_complete_panel.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

// The error-level lines a scene logs on purpose: the sound manager announces itself when it wakes, and a
// new player's empty leaderboard is said at sign-in.
const std::string kSoundManagerAwake = "[SoundManager] awake";
const std::string kNoScores = "SocialPlatformManager: no scores arrived";
// Matches anywhere in the text, because the callers pass two forms: UnexpectedErrors gives the
// bare message of a log entry, while ErrorLines gives a line of the log file with its level tag in
// front.
bool OnPurpose(const std::string& text) {
  return text.find(kSoundManagerAwake) != std::string::npos || text.find(kNoScores) != std::string::npos;
}
constexpr float kSettle = 0.6f;  // a little over one panel slide of the authored navigator

// Shared steps for the tests that run scenes on the fixture's engine. Enter, Click and AwaitScene
// all run game time on before they return, so a test can read the current screen right after them.
class AuthoredScenes : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Content has to be loaded before a test enters a scene, as the scenes, levels and panels
    // under test come from there.
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
  }

  // Loads the scene and lets its first screen slide in.
  void Enter(const std::string& scene) {
    LoadSceneNow(scene);
    RunFor(kSettle);
  }

  // Chooses the level the game scene runs, as --level does.
  static void Choose(const std::string& level) {
    // ASSERT_TRUE returns only from this helper. A refused level is recorded as a failure, but the
    // calling test goes on with whatever level was chosen before.
    std::string error;
    ASSERT_TRUE(app::GameHost::ChooseLevel(level, error)) << error;
  }

  std::vector<std::string> UnexpectedErrors() {
    // Collects the texts and not a count, so that comparing with an empty vector prints the
    // offending messages when a test fails.
    std::vector<std::string> out;
    for (const LogLine& line : log().Lines())
      if ((line.level == LogLevel::Error || line.level == LogLevel::Exception) && !OnPurpose(line.text))
        out.push_back(line.text);
    return out;
  }

  // Looked up on each call and never kept, so after a scene load Screen and Click work on the new
  // scene's navigator. Screen reads through the result, so a navigator must be standing when it is
  // called.
  static Ref<ScreenNavigator> Navigator() { return ScreenNavigator::Instance(); }
  static int Screen() { return Navigator()->current; }
  static std::string SceneName() { return SceneManager::GetActiveScene().name; }

  // The button `name` on the panel of `screen`, pressed as the front end presses it.
  void Click(ScreenId screen, const std::string& name) {
    // Panels are found by using the ScreenId value as an index, which relies on the panel order
    // that EachPlaySceneStartsCleanWithWhatTheGameNeeds checks. The name may also be a path below
    // the panel, such as "Scroll/Content/Row1".
    Ref<ScreenPanel> panel = Navigator()->panels[static_cast<int>(screen)];
    Ref<Transform> found = panel->transform()->Find(name);
    ASSERT_NE(found, nullptr) << "no " << name << " on " << ScreenIdName(screen);
    Ref<Button> button = found->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name << " on " << ScreenIdName(screen) << " is no button";
    app::MenuDriver::Click(button);
    // A press can start a panel slide, so one settling time passes before the caller looks at the
    // screen.
    RunFor(kSettle);
  }

  // The mission card `name` on the panel of `screen`.
  Ref<MissionPanel> MissionCard(ScreenId screen, const std::string& name) {
    Ref<Transform> found = Navigator()->panels[static_cast<int>(screen)]->transform()->Find(name);
    // Gives an empty Ref when the panel has nothing of that name, so a caller can test the result
    // before reading the card.
    return found != nullptr ? found->gameObject()->GetComponent<MissionPanel>() : Ref<MissionPanel>();
  }

  // A done pickup mission paying `reward` in the slot.
  static Ptr<PickupCountMission> DoneMission(int slot, int reward) {
    auto mission = Mission::Create<PickupCountMission>();
    // Target, count and the done flag are set by hand to agree with each other, three of three, so
    // no pickups have to be played to finish the mission.
    mission->SetTarget(3);
    mission->count = 3;
    mission->done = true;
    mission->SetReward(MakePlain<Reward>(reward));
    // Begins an hour ago and spans four, so the mission is under way and does not run out while a
    // test claims it.
    mission->SetPeriod(DateTime::Now() - TimeSpan(1, 0, 0), TimeSpan(4, 0, 0));
    // The mission manager must already exist, so a scene is entered before this is called. Slot 1
    // and slot 2 pick the two slot missions and any other number the weekly one; the mission that
    // stood there is replaced.
    Ref<MissionManager> missions = MissionManager::Instance();
    (slot == 1 ? missions->slotMission1 : slot == 2 ? missions->slotMission2 : missions->weeklyMission) = mission;
    return mission;
  }

  // Frames until the named scene stands and its first screen has slid in.
  void AwaitScene(const std::string& name) {
    // The name alone is not enough, since the tests go on to use the scene's session; both must
    // hold within 3 seconds. On a timeout only this helper returns, and the calling test
    // continues.
    ASSERT_TRUE(RunUntil([&] { return SceneName() == name && GameSession::Instance() != nullptr; }, 3.0f))
        << "still in " << SceneName();
    RunFor(kSettle * 2);
  }
};

// One way to enter a play scene, with what should stand afterwards. An empty level means that none
// is chosen, and levelMode is the mode expected of the track, which does not follow from level:
// the game scene is in level mode even without one.
struct PlayScene {
  const char* what;
  std::string scene;
  std::optional<std::string> level;
  bool levelMode;
  // The chunks standing once the scene has started: the start area, then the endless opening or the level.
  int chunks;
};

// The chunk counts include the start area: 1 + 5 for the endless opening, 1 + 3 for meadow_1, and
// the start area alone when the game scene has no level to lay out.
const PlayScene kPlayScenes[] = {{"menu over the endless track", "menu", std::nullopt, false, 6},
                                 {"game with a chosen level", "game", "meadow_1", true, 4},
                                 {"game without one", "game", std::nullopt, true, 1}};

TEST_F(AuthoredScenes, EachPlaySceneStartsCleanWithWhatTheGameNeeds) {
  for (const PlayScene& c : kPlayScenes) {
    SCOPED_TRACE(c.what);
    // These are statics that outlive a scene. Without the reset, the third case would still find
    // meadow_1 chosen by the second and would not test a game without a level.
    GameConstants::chosenLevel = nullptr;
    GameConstants::inTutorial = false;
    if (c.level) Choose(c.level.value());
    // Cleared after the choice and before the load, so the errors checked next come from entering
    // this scene and not from the case before it.
    log().Clear();
    Enter(c.scene);
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});

    Ref<ScreenNavigator> navigator = Navigator();
    // Fatal, because the lines below read through the navigator; the same holds for the other
    // ASSERT_NE checks ahead of a member access.
    ASSERT_NE(navigator, nullptr);
    ASSERT_EQ(navigator->panels.Count(), 16);
    for (int i = 0; i < 16; ++i) {
      ASSERT_NE(navigator->panels[i], nullptr) << "panel " << i;
      // Click and MissionCard index this list by ScreenId. A panel out of place would make them
      // press buttons on the wrong screen, so each panel's name is compared with the name of the
      // screen at its index.
      EXPECT_EQ(navigator->panels[i]->gameObject()->name(), ScreenIdName(static_cast<ScreenId>(i)) + "Panel")
          << "panel " << i << " stands for screen " << i;
    }
    EXPECT_EQ(navigator->overlays.Count(), 1);
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
    EXPECT_NE(EventSystem::current(), nullptr) << "swipes need an event system";

    ASSERT_NE(GameSession::Instance(), nullptr);
    EXPECT_NE(GameSession::Instance()->stats, nullptr);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance()->source, nullptr);
    EXPECT_NE(MusicPlaylistPlayer::Instance(), nullptr);
    EXPECT_NE(GameplayEffects::Instance(), nullptr);
    EXPECT_NE(Camera::main(), nullptr);

    Ref<TrackManager> track = TrackManager::Instance();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->IsLevelMode, c.levelMode);
    EXPECT_EQ(track->Chunks.Count(), c.chunks);
    if (c.level) {
      ASSERT_NE(track->Level, nullptr);
      // Compared by Id and not by object, so the check does not depend on the track holding the
      // very object that was chosen.
      EXPECT_EQ(track->Level->Id(), GameConstants::chosenLevel->Id());
    }

    Ref<PlayerCharacter> player = PlayerCharacter::Current();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->tag(), "Player");
    // Column 0 on row 1, two rows short of the gate on row 3 that the next test looks at.
    EXPECT_EQ(PlayerCharacter::CurrentCell(), Vector3(0, 1, 1));
    EXPECT_LT(track->GetHeight(0, 0, 1), 990.0f) << "the player starts on floor, not over a gap";
  }
}

// A run starts only through the gate: it stands in the one open cell of its row, right ahead of the player.
TEST_F(AuthoredScenes, TheStartAreaFunnelsThePlayerThroughItsGate) {
  for (const PlayScene& c : kPlayScenes) {
    SCOPED_TRACE(c.what);
    GameConstants::chosenLevel = nullptr;
    if (c.level) Choose(c.level.value());
    Enter(c.scene);
    Ref<TrackManager> track = TrackManager::Instance();
    constexpr int kGateRow = 3;
    // Looks at nine columns, -4 to 4, and skips the middle one: the eight around it must be
    // blocked with code -1, which leaves column 0 as the only way on.
    for (int x = -4; x <= 4; ++x) {
      if (x == 0) continue;
      EXPECT_EQ(track->GetCellCode(x, 0, kGateRow), -1) << "at cell " << x << "," << kGateRow;
    }
    // The open cell has its own code, -3, and the actor found in it must be the gate itself, so
    // both the cell table and the actor lookup are covered.
    EXPECT_EQ(track->GetCellCode(0, 0, kGateRow), -3);
    Ref<GridActor> gate = track->EntityAt(0, 0, kGateRow);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->kind, ActorKind::StartGate);
    for (int z = 0; z <= 2; ++z) EXPECT_EQ(track->GetCellCode(0, 0, z), 0) << "open floor up to the gate, row " << z;
  }
}

TEST_F(AuthoredScenes, TheLaunchSceneRoutesByTheFirstRunPreference) {
  struct Case {
    // Empty means that the key is not stored at all, a case of its own beside a stored 0.
    std::optional<int> stored;
    std::string scene;
    bool tutorial;
    ScreenId first;
  };
  // Only a stored 1 counts as a finished first run. An absent key, 0 and even 2 lead to the
  // tutorial in the game scene.
  const Case cases[] = {{std::nullopt, "game", true, ScreenId::FirstRunStart},
                        {0, "game", true, ScreenId::FirstRunStart},
                        {2, "game", true, ScreenId::FirstRunStart},
                        {1, "menu", false, ScreenId::Main}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(c.stored.value()) : std::string("absent"));
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, c.stored.value());
    GameConstants::chosenLevel = nullptr;
    // Starts as the opposite of the expected value, so the check below passes only if the launch
    // really writes the flag and not because it was left right by an earlier case.
    GameConstants::inTutorial = !c.tutorial;
    log().Clear();
    // Loaded without Enter, since the launch scene is soon replaced by the one it routes to;
    // AwaitScene waits for that one.
    LoadSceneNow("launch");
    AwaitScene(c.scene);
    EXPECT_EQ(GameConstants::inTutorial, c.tutorial);
    EXPECT_EQ(Screen(), static_cast<int>(c.first));
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
  }
}

TEST_F(AuthoredScenes, TheMainMenuOpensItsScreensAndBackReturns) {
  Enter("menu");
  Click(ScreenId::Main, "LevelSets");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::LevelSets));
  // No result is saved yet, so no star is earned. The 18 covers all sets together; a single set's
  // list counts its own, 9 for the meadow in a later test.
  EXPECT_EQ(SetListView::Instance()->starCounter->label->text, "0" + StarCounter::Separator + "18")
      << "the screen's hook built its list";
  Click(ScreenId::LevelSets, "Back");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));

  Click(ScreenId::Main, "Costumes");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Costumes));
  EXPECT_EQ(CostumeSelectionScreen::Instance()->statusText->text, CostumeSelectionScreen::OwnedText)
      << "the screen's hook showed the selected costume's status";
  Click(ScreenId::Costumes, "Back");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));

  // A prize left showing from a last draw: the screen's hook clears it.
  PrizeDrawPanel::Instance()->picker->Show();
  Click(ScreenId::Main, "PrizeDraw");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw));
  EXPECT_FALSE(PrizeDrawPanel::Instance()->picker->gameObject()->activeSelf());
  Click(ScreenId::PrizeDraw, "Back");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));

  Click(ScreenId::Main, "Leaderboard");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "not signed in: no screen opens";
  // Quit is pressed last because it stops the engine that the earlier clicks need.
  Click(ScreenId::Main, "Quit");
  EXPECT_TRUE(engine().stopped());
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The material of a costume copy's body, as its renderers show it.
Color BodyOf(const Ref<CostumeVariant>& costume) {
  // The argument true takes in renderers on inactive objects, so a hidden copy has a colour too.
  // The first renderer other than the excluded one decides, and a costume with no such renderer
  // gives a default Color.
  for (const Ref<Renderer>& renderer : costume->GetComponentsInChildren<Renderer>(true))
    if (renderer != costume->excludedRenderer) return renderer->material.color;
  return {};
}

// Each draw of the menu's prize draw shows its prize on screen 7 itself, and the costume screen's slots
// stay as they were: every one still shows its copy, in its own colour.
TEST_F(AuthoredScenes, APrizeShowsOnTheDrawsScreenAndTheCostumeSlotsKeepTheirCopies) {
  struct Draw {
    // The id of the item drawn. For a whole costume it equals the costume field; for a colour
    // variant the two differ, as with brindle_variant1 of brindle, and the test uses that
    // difference below.
    std::string prize;
    std::string costume;
    std::string line;  // what the terminal says of the copy shown
  };
  // A colour variant, then two costumes: each reveal puts the one before away.
  const Draw draws[] = {{"brindle_variant1", "brindle", "You won Brindle in colour 2"},
                        {"tabby", "tabby", "You won Tabby"},
                        {"shadow", "shadow", "You won Shadow"}};
  Enter("menu");
  Click(ScreenId::Main, "Costumes");
  // Colours are noted before any draw, in slot order, and compared index by index at the end.
  std::vector<Color> looks;
  for (const Ref<CollectionItemSlot>& slot : CostumeSelectionScreen::Instance()->slots) looks.push_back(BodyOf(slot->Item()));
  Click(ScreenId::Costumes, "Back");
  Click(ScreenId::Main, "PrizeDraw");
  const Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance();
  const Ref<RewardLottery> lottery = RewardLottery::Instance();
  // Taken before the loop because each pass empties the lottery's own list and refills it from
  // here with the one wanted reward, which leaves the draw a single possible outcome.
  const List<Ptr<Reward>> all = lottery->candidates;
  for (const Draw& draw : draws) {
    SCOPED_TRACE(draw.prize);
    lottery->candidates.Clear();
    for (const Ptr<Reward>& reward : all)
      if (*reward->Item()->id == draw.prize) lottery->candidates.Add(reward);
    ASSERT_EQ(lottery->candidates.Count(), 1);
    // Adds the price of one draw each time, so every pass can pay whatever the balance was.
    PlayerProgress::Instance()->AddCoins(GameConstants::prizeDrawPrice);
    Click(ScreenId::PrizeDraw, "Draw");
    // Taps the box until the draw is over. The limit of 10 keeps a box that does not open from
    // looping forever, and the assertion after it reports that case.
    for (int tap = 0; tap < 10 && panel->drawing; ++tap) Click(ScreenId::PrizeDraw, "Box");
    ASSERT_FALSE(panel->drawing) << "the box opened";
    RunFor(kSettle);

    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw));
    const Ref<CostumePickerPanel> picker = panel->picker;
    ASSERT_NE(picker->shownSlot, nullptr);
    // For a variant the slot shown is that of its base costume: drawing brindle_variant1 must show
    // the slot of brindle.
    EXPECT_EQ(picker->shownSlot->costume->Id(), draw.costume);
    ASSERT_NE(picker->shownDisplay, nullptr);
    EXPECT_TRUE(picker->shownDisplay->activeInHierarchy()) << "the prize shows on screen 7";
    // Only a variant has a won colour to compare, so whole costumes skip this. The body of the
    // copy on show must carry the variant's material colour.
    if (draw.prize != draw.costume) {
      ASSERT_NE(picker->shownVariant, nullptr);
      EXPECT_EQ(BodyOf(picker->shownSlot->Item()), picker->shownVariant->material.color) << "in the colour won";
    }
    EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked(draw.prize));
    EXPECT_EQ(app::PrizeLine(Screen()), draw.line);
  }
  EXPECT_EQ(app::PrizeLine(static_cast<int>(ScreenId::Main)), "") << "only screen 7 says its prize";
  // The way to the costume screen leads over the main menu, whose button opens it. Looking at the
  // slots there shows whether the reveals took a copy away or recoloured it.
  Click(ScreenId::PrizeDraw, "Back");
  Click(ScreenId::Main, "Costumes");
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Costumes));
  const List<Ref<CollectionItemSlot>>& slots = CostumeSelectionScreen::Instance()->slots;
  for (int i = 0; i < slots.Count(); ++i) {
    ASSERT_NE(slots[i]->Item(), nullptr) << "slot " << i;
    EXPECT_TRUE(slots[i]->Item()->gameObject()->activeInHierarchy()) << "slot " << i << " shows its copy";
    // at() checks the index, so a slot that was not there when the colours were noted fails the
    // test instead of reading past the end of looks.
    EXPECT_EQ(BodyOf(slots[i]->Item()), looks.at(static_cast<std::size_t>(i))) << "slot " << i << " keeps its colour";
  }
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The menu's sound and music toggles switch the sound manager and the music, and the next start of the
// menu reads their state back from the stored settings.
TEST_F(AuthoredScenes, TheMenuSoundAndMusicTogglesSwitchPlayAndAreReadBackAtTheNextStart) {
  auto labels = [] {
    // A new MenuDriver is filled from the active screens on every call, so the labels are those of
    // the moment and not of an earlier state of the toggles.
    app::MenuDriver menu;
    menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
    std::vector<std::string> out;
    for (const app::MenuItem& item : app::BuildView({}, menu).menu) out.push_back(item.label);
    return out;
  };
  auto shows = [&](const std::string& label) {
    const auto all = labels();
    // Compares whole labels, so "Sound: on" is found only if an item says exactly that.
    return std::find(all.begin(), all.end(), label) != all.end();
  };
  auto playlistOn = [] { return MusicPlaylistPlayer::Instance()->source->enabled(); };
  Enter("menu");
  EXPECT_TRUE(shows("Sound: on"));
  EXPECT_TRUE(shows("Music: on"));
  ASSERT_TRUE(MusicPlaylistPlayer::Instance()->source->isPlaying());

  Click(ScreenId::Main, "Sound");
  Click(ScreenId::Main, "Music");
  EXPECT_TRUE(shows("Sound: off"));
  EXPECT_TRUE(shows("Music: off"));
  EXPECT_FALSE(playlistOn()) << "the music stops at once";
  // The count is taken after the clicks and compared with itself after the coin sound, so shots
  // played earlier do not matter, only whether PlaySound adds one.
  const int shots = AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot);
  SoundManager::Instance()->PlaySound(SoundManager::Instance()->coinClip);
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot), shots) << "sound effects are off";
  // Reads the file on disk and not PlayerPrefs, which would also answer from memory. A missing
  // file turns into an empty string, and the find below then fails the test.
  const std::string stored = ReadFileBytes(dataPath() + "/" + PlayerPrefs::FileName()).value_or("");
  EXPECT_NE(stored.find(PreferenceKey::SoundEnabled), std::string::npos) << stored;

  // Loading the menu again stands in for the next start: its objects are built anew and have to
  // take their state from the stored settings.
  LoadSceneNow("menu");
  RunFor(kSettle);
  EXPECT_TRUE(shows("Sound: off")) << "read back at the next start";
  EXPECT_TRUE(shows("Music: off"));
  EXPECT_FALSE(playlistOn());
  // Adds up the plays of both menu clips, so it does not matter which one came first. The first
  // start gives 1 and the muted second start must add nothing.
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::Play, "music_menu_a") +
                AudioLog::Current().Count(AudioEvent::Kind::Play, "music_menu_b"),
            1) << "only the first start's music played";

  // The scene started with its music off, so switching it on has to begin playback and not merely
  // change the label.
  Click(ScreenId::Main, "Music");
  EXPECT_TRUE(shows("Music: on"));
  EXPECT_TRUE(MusicPlaylistPlayer::Instance()->source->isPlaying());
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The menu shows the three missions on cards that say their bar, reward and time left; enter on a done
// one claims it once, and a scene loaded during its coins' show changes nothing.
TEST_F(AuthoredScenes, TheMenuShowsTheMissionCardsAndClaimsADoneMissionOnce) {
  Enter("menu");
  ASSERT_TRUE(MissionManager::Instance()->ready) << "the menu's cards brought the missions up";
  app::MenuDriver menu;
  menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
  int cards = 0;
  // Mission cards are told from the other menu items by the time left in their label, so the count
  // of three covers cards and nothing else.
  for (const app::MenuItem& item : app::BuildView({}, menu).menu)
    if (item.label.find("Time left: ") != std::string::npos) {
      ++cards;
      EXPECT_NE(item.label.find(" coins"), std::string::npos) << item.label;
    }
  EXPECT_EQ(cards, 3);
  for (const char* name : {"Mission1", "Mission2", "Mission3"}) {
    Ref<MissionPanel> card = MissionCard(ScreenId::Main, name);
    ASSERT_NE(card, nullptr) << name;
    EXPECT_NE(card->mission, nullptr) << name;
    EXPECT_FALSE(card->descriptionText->text.empty()) << name;
  }

  // The later checks are relative to this balance: one claim adds 75, and neither the reload nor
  // the second press may move it from there.
  const int before = PlayerProgress::Instance()->Coins();
  Ptr<PickupCountMission> done = DoneMission(2, 75);
  Click(ScreenId::Main, "Mission2");
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 75);
  EXPECT_TRUE(done->RewardClaimed());
  // Loads straight after the claim, while the coins may still be flying. The 2 seconds that follow
  // give a late payment time to show up as a wrong balance.
  LoadSceneNow("menu");
  RunFor(2.0f);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 75) << "the show cut short by the load pays nothing more";
  Click(ScreenId::Main, "Mission2");
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 75) << "a second claim pays nothing";
  // Reads the progress back from its file, so the last comparison tests what was saved and not the
  // object in memory.
  PlayerProgress::Load();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 75) << "the progress file holds the reward";
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(AuthoredScenes, ARunShowsItsHudPausesResumesAndGoesHome) {
  Choose("meadow_1");
  Enter("game");
  GameSession::Instance()->StartRun();  // what the gate does when the player takes it
  RunFor(kSettle);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));
  // A default size and an empty menu are enough here, as only the HUD lines of the view are read.
  const app::ViewModel view = app::BuildView(app::ViewSize{}, app::MenuDriver{});
  ASSERT_EQ(view.hud.size(), 2u);
  EXPECT_EQ(view.hud.at(0), "COINS") << "a chosen level hides the score counter";
  // Compares just the first five characters, leaving the fraction free. The run began one settling
  // time ago, 0.6 seconds, so minutes and seconds are still zero.
  EXPECT_EQ(view.hud.at(1).substr(0, 5), "0:00.") << "a chosen level's running time: " << view.hud.at(1);

  // A mission done during the run plays its completion on the pause screen's card.
  Ptr<PickupCountMission> done = DoneMission(1, 30);
  // The mission is put in place before the press, because the pause screen fills its cards as it
  // opens.
  Click(ScreenId::RunHud, "Pause");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Pause));
  Ref<MissionPanel> card = MissionCard(ScreenId::Pause, "Mission1");
  EXPECT_EQ(card->mission, done);
  EXPECT_EQ(card->descriptionText->text, done->Description());
  EXPECT_TRUE(card->completedObject->activeSelf()) << "the pause screen rebuilt its cards with effects";
  Click(ScreenId::Pause, "Resume");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));

  // Resume was tried first, so the run is paused a second time to reach the Home button. That
  // button loads a scene, hence AwaitScene and not just a settled click.
  Click(ScreenId::RunHud, "Pause");
  Click(ScreenId::Pause, "Home");
  AwaitScene("menu");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "the curtain slid away to the main menu";
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(AuthoredScenes, ACompletedLevelOffersTheNextLevel) {
  Choose("meadow_1");
  Enter("game");
  GameSession::Instance()->StartRun();
  RunFor(kSettle);
  // Completes the level by a direct call, so the test does not have to walk the track to its end.
  GameSession::Instance()->LevelComplete();
  RunFor(kSettle);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::LevelComplete));
  Ref<LevelCompletePanel> panel = LevelCompletePanel::Instance();
  EXPECT_EQ(panel->level->Id(), TrackManager::Instance()->Level->Id());
  // The panel's time and, once the reveal has run, the record and the three stars of a first quick finish.
  RunFor(3.0f);
  const app::ViewModel view = app::BuildView(app::ViewSize{}, app::MenuDriver{});
  // Each text must equal a whole HUD line. The time is formatted from the panel's own result, so
  // the test does not depend on how long the run took.
  for (const std::string& said : {TimeFormat::Format(panel->result.bestTime), std::string("NEW RECORD!"),
                                  std::string("* Level completed"), std::string("* No guard met"),
                                  std::string("* Under the target time")})
    EXPECT_NE(std::find(view.hud.begin(), view.hud.end(), said), view.hud.end()) << "the panel does not say " << said;
  Ref<GameSession> finished = GameSession::Instance();
  Click(ScreenId::LevelComplete, "Next");
  EXPECT_EQ(GameConstants::chosenLevel->gameObject()->name(), "meadow_2");
  // The scene is called "game" before and after, so its name cannot show the change. The held
  // reference compares equal to null once the old session is destroyed, and a new instance then
  // proves that the next level's scene stands.
  ASSERT_TRUE(RunUntil([&] { return finished == nullptr && GameSession::Instance() != nullptr; }, 3.0f));
  EXPECT_EQ(TrackManager::Instance()->Level->Id(), GameConstants::chosenLevel->Id());
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The sets show their stars and locks from the saved results; a locked set lists nothing; a level chosen
// from its set's list plays, and the track runs that set, so Next goes on to the set's following level.
TEST_F(AuthoredScenes, TheListsChooseALevelWhoseSetTheTrackThenRuns) {
  LevelResult best;
  // A completed run of 5 seconds without a failure earns all three stars of the level.
  best.bestTime = 5.0f;
  best.completed = true;
  best.noFail = true;
  PlayerProgress::Instance()->RecordLevelResult("level_meadow_0", best);  // 3 of the keep's 5 stars
  Enter("menu");
  Click(ScreenId::Main, "LevelSets");
  Ref<SetListView> sets = SetListView::Instance();
  ASSERT_EQ(sets->rows.Count(), 2);
  EXPECT_EQ(sets->starCounter->label->text, "3" + StarCounter::Separator + "18");
  Ref<SetRow> keep = sets->rows[1];
  EXPECT_TRUE(keep->lockedGroup->activeSelf());
  // The keep asks for 5 stars and 3 are earned, so 5 - 3 = 2 are missing; the button's label below
  // must say the same number.
  EXPECT_EQ(keep->missingStarsText->text, "2");
  EXPECT_EQ(app::MenuDriver::Label(keep->GetComponent<Button>()), "Locked: needs 2 more stars")
      << "the terminal says what unlocks it";
  Click(ScreenId::LevelSets, "SetKeep");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::LevelSets)) << "a locked set opens nothing";

  Click(ScreenId::LevelSets, "SetMeadow");
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Levels));
  Ref<LevelListView> levels = LevelListView::Instance();
  // Counts only the chosen set: the meadow's three levels with three stars each make 9, of which
  // the saved result holds 3.
  EXPECT_EQ(levels->starCounter->label->text, "3" + StarCounter::Separator + "9");
  Ref<LevelRow> first = levels->carousel->slots[0].As<LevelRow>();
  EXPECT_TRUE(first->noFailBadge->activeSelf());
  // The saved 5.0 seconds are shown as minutes, two-digit seconds and two decimals.
  EXPECT_EQ(first->bestTimeText->text, "0:05.00");
  EXPECT_FALSE(levels->carousel->slots[3]->gameObject()->activeSelf()) << "three levels, four rows";
  // Rows count from zero, so Row1 is the set's second level, meadow_2.
  Click(ScreenId::Levels, "Scroll/Content/Row1");
  AwaitScene("game");
  EXPECT_EQ(TrackManager::Instance()->Level->gameObject()->name(), "meadow_2");

  // Finishing it unlocks the keep, whose first level the track then runs with the keep's next level after it.
  best.noFail = false;
  // Without the no-fail star this result brings two more, for completing and for the time. That
  // makes 3 + 2 = 5, just what the keep needs.
  TrackManager::Instance()->Level->SaveResult(best);
  // The menu is entered afresh, so the set list is built from the new star total.
  Enter("menu");
  Click(ScreenId::Main, "LevelSets");
  EXPECT_FALSE(SetListView::Instance()->rows[1]->lockedGroup->activeSelf());
  Click(ScreenId::LevelSets, "SetKeep");
  Click(ScreenId::Levels, "Scroll/Content/Row0");
  AwaitScene("game");
  Ref<TrackManager> track = TrackManager::Instance();
  EXPECT_EQ(track->Level->gameObject()->name(), "keep_1");
  // Checked before its name is read. A next level from the keep shows that the track took over the
  // set chosen in the list and not the meadow of the run before.
  ASSERT_NE(track->NextLevel(track->Level), nullptr);
  EXPECT_EQ(track->NextLevel(track->Level)->gameObject()->name(), "keep_2");
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// In the menu scene a fresh menu scene is home: going back one screen from the results would land on the
// finished run's HUD.
TEST_F(AuthoredScenes, AnEndlessRunEndsOnTheResultsAndHomeIsAFreshMenu) {
  Enter("menu");
  Ref<GameSession> session = GameSession::Instance();
  session->StartRun();
  RunFor(kSettle);
  // With no earlier best, 5 points make a record, so the results show the new-best object in place
  // of the ordinary one.
  session->AddScore(5);
  session->GameOver();
  RunFor(kSettle);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::RunResults)) << "no video is ready, so the game over is final";
  EXPECT_TRUE(session->newBestObject->activeSelf());
  EXPECT_FALSE(session->resultObject->activeSelf());
  // The mission walk: the first card with its claim, the weekly card last, then the summary.
  RunFor(1.0f);
  // One second into the walk the first mission and the summary title are said already, while the
  // weekly card must still be absent.
  app::ViewModel view = app::BuildView(app::ViewSize{}, app::MenuDriver{});
  EXPECT_NE(std::find(view.hud.begin(), view.hud.end(), "Mission 1"), view.hud.end());
  EXPECT_NE(std::find(view.hud.begin(), view.hud.end(), "ENDLESS RUN"), view.hud.end());
  EXPECT_EQ(std::find(view.hud.begin(), view.hud.end(), "Weekly mission"), view.hud.end()) << "its turn is last";

  Click(ScreenId::RunResults, "Home");
  // Home goes from one menu scene to another of the same name, so the wait is for the old session
  // to be gone and a new one to stand.
  ASSERT_TRUE(RunUntil([&] { return session == nullptr && GameSession::Instance() != nullptr; }, 3.0f));
  RunFor(kSettle * 2);
  EXPECT_EQ(SceneName(), "menu");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  EXPECT_FALSE(GameSession::Instance()->isOver);
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(AuthoredScenes, ACaughtFirstRunEndsOnItsOwnScreenAndTriesAgain) {
  // Removes the first-run preference, so the launch scene routes to the tutorial in the game
  // scene.
  PlayerPrefs::DeleteAll();
  LoadSceneNow("launch");
  AwaitScene("game");
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::FirstRunStart));
  Ref<TrackManager> track = TrackManager::Instance();
  EXPECT_TRUE(track->FirstRunRoot->activeSelf());
  Ref<GameSession> session = GameSession::Instance();
  // The same call that ends an endless run on RunResults must lead to FirstRunEnd during the first
  // run.
  session->GameOver();
  RunFor(kSettle);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::FirstRunEnd));
  Click(ScreenId::FirstRunEnd, "Restart");
  // The restart loads the game scene again under the same name, so the destroyed session marks the
  // change here too.
  ASSERT_TRUE(RunUntil([&] { return session == nullptr && GameSession::Instance() != nullptr; }, 3.0f));
  RunFor(kSettle * 2);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::FirstRunStart)) << "still the first run";
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The first run's exit: the reward once per device, the record that sends later starts to the menu, and
// the menu behind the loading curtain.
TEST_F(AuthoredScenes, TheFirstRunsExitRecordsItDoneAndGoesToTheMenu) {
  struct Case {
    std::optional<int> stored;
    // The balance expected after the exit, starting from 0: the full reward when no first run is
    // recorded, nothing when the preference already says 1.
    int coins;
  };
  for (const Case& c : {Case{std::nullopt, RewardTrigger::Reward}, Case{1, 0}}) {
    SCOPED_TRACE(c.stored ? "already done" : "a first run");
    PlayerPrefs::DeleteAll();
    PlayerProgress::Instance()->coins = 0;
    PlayerProgress::Instance()->Save();  // the scene's collection reads progress from the file again
    if (c.stored) PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, c.stored.value());
    GameConstants::chosenLevel = nullptr;
    // Set by hand because the game scene is entered directly here; on the normal way the launch
    // scene sets it.
    GameConstants::inTutorial = true;
    Enter("game");
    Ref<RewardTrigger> exit = Object::FindObjectOfType<RewardTrigger>();
    ASSERT_NE(exit, nullptr) << "the first-run level has an exit";
    Ref<PlayerCharacter> player = PlayerCharacter::Current();
    // The exit is triggered directly with the player's collider, so the first-run level need not
    // be walked. The flag, the preference and the coins are checked at once, before the menu
    // loads.
    exit->OnTriggerEnter(player->GetComponent<Collider>());
    EXPECT_FALSE(GameConstants::inTutorial);
    // The fallback of -1 keeps a missing key apart from any value the exit could have stored.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::FirstRunDone, -1), 1);
    EXPECT_EQ(PlayerProgress::Instance()->coins, c.coins);
    AwaitScene("menu");
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
  }
}

// The developer keys work wherever a player can press them, the menu and a run, while the start-up that
// every scene repeats builds the fixed objectives only once.
TEST_F(AuthoredScenes, TheDeveloperKeysWorkInTheMenuAndInARunAndTheObjectivesAreBuiltOnce) {
  // Switched on before the launch scene loads, so the start-up of that scene and of those after it
  // finds the keys enabled.
  GameBootstrap::developerKeys = true;
  PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  LoadSceneNow("launch");
  AwaitScene("menu");
  ASSERT_EQ(ObjectiveManager::Instance()->objectives.Count(), 12);
  // Kept as a baseline and not as a fixed number. If a later scene built the objectives again,
  // their listeners would be added on top and the count would grow.
  const int encounterListeners = EventBus::Instance()->ListenerCount(GameEventId::EnemyEncounter);
  std::vector<int> totals;
  // Gives every press two frames of its own, so two presses of V in a row are counted as two.
  auto press = [&](KeyCode key) {
    input().PressKey(key);
    Step();
    Step();
  };
  for (const std::string scene : {"menu", "game", "menu"}) {
    SCOPED_TRACE(scene);
    // The first pass uses the menu that the launch routed to. The second enters the game with a
    // chosen level and the third a new menu, so the start-up is repeated twice.
    if (SceneName() != scene) {
      if (scene == "game") Choose("meadow_1");
      Enter(scene);
    }
    EXPECT_EQ(ObjectiveManager::Instance()->objectives.Count(), 12) << "a second build counts every objective twice";
    EXPECT_EQ(EventBus::Instance()->ListenerCount(GameEventId::EnemyEncounter), encounterListeners);
    // Exactly one echo listener: the one from the scene before must have gone with its scene, or
    // the echo line below would appear twice.
    EXPECT_EQ(EventBus::Instance()->ListenerCount(GameEventId::DebugEcho), 1);

    totals.clear();
    // Owned by the scene's navigator, so it goes with the scene.
    EventBus::Instance()->AddListener(GameEventId::ScoreAdded,
                                      GameEventCallback::Of(EventOwner::Of(Navigator()), [&](GameEvent& e) {
                                        totals.push_back(e.GetParam<int>(EventKeys::Total));
                                      }));
    log().Clear();
    press(KeyCode::Keypad5);
    EXPECT_EQ(std::count_if(log().Lines().begin(), log().Lines().end(),
                            [](const LogLine& line) { return line.text == "[GameBootstrap] echo 5"; }),
              1);
    press(KeyCode::V);
    press(KeyCode::V);
    // Each V adds 10, so two presses give 10 and 20. A count carried over from the scene before
    // would go on with 30 and 40.
    EXPECT_EQ(totals, (std::vector<int>{10, 20})) << "each scene's bootstrap counts from its own start";
    for (KeyCode key : {KeyCode::Keypad1, KeyCode::Keypad7, KeyCode::Keypad8, KeyCode::K, KeyCode::S, KeyCode::L})
      press(key);
    for (const char* line : {"run started", "run finished", "guard encounter", "missions saved", "missions loaded"})
      EXPECT_TRUE(log().Contains("developer key: " + std::string(line))) << line;
  }
}

// Both play scenes carry the run HUD: one coin counter that coins fly to (the menus' do not register), the
// score counter, the badge over the player, the power-up icon and its button, the gain label and the shake.
TEST_F(AuthoredScenes, EachPlaySceneHasTheRunHud) {
  for (const PlayScene& c : kPlayScenes) {
    // Leaves out the game scene without a chosen level, so the HUD is checked for the endless menu
    // and for meadow_1.
    if (c.level == std::nullopt && c.levelMode) continue;
    SCOPED_TRACE(c.what);
    GameConstants::chosenLevel = nullptr;
    if (c.level) Choose(c.level.value());
    log().Clear();
    Enter(c.scene);
    GameSession::Instance()->StartRun();
    RunFor(kSettle);
    ASSERT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));
    const Ref<Transform> hud = Navigator()->panels[static_cast<int>(ScreenId::RunHud)]->transform();
    // A missing widget gives false and not a read through null, so the assertions using this cover
    // both existence and place under the run HUD.
    auto onHud = [&](const Ref<Component>& widget) { return widget != nullptr && widget->transform()->IsChildOf(hud); };

    int registering = 0;
    // Adds the flag as 0 or 1 to count the counters that claim the shared instance. The argument
    // true includes those on screens that are not showing.
    for (const auto& counter : Object::FindObjectsOfType<CoinCounter>(true)) registering += counter->registersInstance;
    EXPECT_EQ(registering, 1);
    EXPECT_GE(Object::FindObjectsOfType<CoinCounter>(true).size(), 2u) << "the menus show the balance too";
    ASSERT_TRUE(onHud(CoinCounter::Instance()));
    EXPECT_EQ(CoinCounter::Instance()->label->text, std::to_string(PlayerProgress::Instance()->Coins()));
    ASSERT_TRUE(onHud(ScoreCounter::Instance()));
    // The score counter is active in the endless scene and hidden when a level is played.
    EXPECT_EQ(ScoreCounter::Instance()->gameObject()->activeSelf(), !c.levelMode);
    ASSERT_TRUE(onHud(CoinShortageShake::Instance()));
    EXPECT_EQ(CoinShortageShake::Instance()->target, CoinCounter::Instance()->gameObject());

    ASSERT_TRUE(onHud(HudCounterBadge::Instance()));
    ASSERT_EQ(HudCounterBadge::Instance()->marker, WorldMarker::Instance());
    EXPECT_EQ(WorldMarker::Instance()->target, PlayerCharacter::Current()->transform());
    ScreenHooks::BadgeValue(5);
    RunFor(kSettle);
    EXPECT_TRUE(HudCounterBadge::Instance()->badgeObject->activeInHierarchy());
    EXPECT_TRUE(WorldMarker::Instance()->follow);
    EXPECT_EQ(HudCounterBadge::Instance()->label->text, "5");

    ScreenHooks::ShowCoinGain(3);
    ASSERT_TRUE(onHud(CoinGainLabel::Instance()));
    EXPECT_EQ(CoinGainLabel::Instance()->text->text, "+3");
    EXPECT_TRUE(CoinGainLabel::Instance()->text->isActiveAndEnabled());

    ASSERT_TRUE(onHud(CollectibleTargetIcon::Instance()));
    EXPECT_EQ(CollectibleTargetIcon::Instance()->sprites.Count(), 5) << "one sprite per power-up kind";
    ASSERT_NE(PowerUpSlot::Instance(), nullptr);
    // A power-up is made on the spot and handed to the slot, so none has to be collected on the
    // track. The invisibility kind must show the first sprite, index 0.
    PowerUpSlot::Instance()->SetPowerUp(GameObject::Create("Held")->AddComponent<InvisibilityPowerUp>());
    RunFor(kSettle);
    EXPECT_EQ(CollectibleTargetIcon::Instance()->icon->sprite, CollectibleTargetIcon::Instance()->sprites[0]);
    Click(ScreenId::RunHud, "PowerUp");
    EXPECT_EQ(PowerUpSlot::Instance()->held, nullptr) << "the icon's button used the power-up";
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
  }
}

// The notice line, as the front ends get it from the menu scene: a refused step, a charging press and
// its readiness, why the run ended, and a save that failed while play goes on.
TEST_F(AuthoredScenes, TheNoticeLineSaysWhatJustHappened) {
  PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  Enter("menu");
  const app::InputScript script = app::ParseInputScript(
      "0.2 right down\n0.3 right up\n"  // to (1, 1)
      "1.0 up down\n1.1 up up\n"        // to (1, 2), below the start area's wall
      "2.0 up down\n2.5 up up\n"        // into the wall: a bump, repeated while held
      "3.5 space down\n5.5 space up\n");
  ASSERT_TRUE(script.ok());
  app::NullFrontEnd frontEnd(script.events);
  app::GameHost host(frontEnd);
  host.Attach(engine());
  double clock = 0;
  auto playUntil = [&](double until) {
    // Runs frames of a sixtieth of a second and keeps the clock between calls, so each call goes
    // on where the last one stopped and the script's times count from the first frame.
    for (; clock < until; clock += 1.0 / 60.0) host.Frame(clock, 1.0 / 60.0);
  };
  auto notice = [&] { return frontEnd.lastView().notice; };
  // By 2.3 seconds the taps have led from (0, 1) to (1, 1) and (1, 2), and the key held since 2.0
  // has pushed against the wall on row 3.
  playUntil(2.3);
  EXPECT_EQ(PlayerCharacter::CurrentCell(), Vector3(1, 0, 2));
  EXPECT_EQ(notice(), "Bump! That cell is blocked.");
  // Space goes down at 3.5, so at 4.0 it has been held for half a second and is still charging; at
  // 5.0, after 1.5 seconds, it must be ready. Only the start of each notice is compared.
  playUntil(4.0);
  EXPECT_EQ(notice().rfind("Charging [", 0), 0u) << notice();
  playUntil(5.0);
  EXPECT_EQ(notice().rfind("CHARGED", 0), 0u) << notice();

  // A folder where the progress file goes: every save of it fails until the folder is gone.
  ResetSaveNoticeForTests();
  // Loaded first: a folder found at load time is set aside instead.
  engine::Ptr<PlayerProgress> loaded = PlayerProgress::Instance();
  const std::string progress = PlayerProgress::FilePath();
  // The file has to go first, because no folder can be created while a file of that name stands
  // there. The inner folder keeps the outer one from being empty, so a plain remove cannot clear
  // it away.
  std::filesystem::remove(progress);
  std::filesystem::create_directories(progress + "/in-the-way");
  // Adding coins saves the progress, which now fails. The error must reach the log and the notice
  // line without ending the run.
  loaded->AddCoins(5);
  playUntil(5.2);
  EXPECT_EQ(notice().rfind("Saving failed, play goes on: ", 0), 0u) << notice();
  EXPECT_TRUE(log().Contains("could not save progress", LogLevel::Error));
  EXPECT_FALSE(GameSession::Instance()->isOver) << "play goes on";
  std::filesystem::remove_all(progress);
  PlayerProgress::Instance()->AddCoins(5);
  playUntil(5.3);
  EXPECT_EQ(notice().find("Saving failed"), std::string::npos) << "a later save went through: " << notice();

  // The argument true makes this a capture by a guard, which the notice must give as the reason.
  GameSession::Instance()->GameOver(true);
  playUntil(6.5);
  EXPECT_EQ(notice(), "Run over: caught by a guard.");
  host.Finish();
}

// --- Headless runs --------------------------------------------------------------------------------

struct HeadlessRun {
  // What one headless run leaves behind: its exit code, the text of both output streams and the
  // content of its log file.
  int code = 0;
  std::string out;
  std::string err;
  std::string log;
};

HeadlessRun RunFromCommandLine(std::vector<std::string> args, const std::string& seconds = "4") {
  // Every call gets a data folder of its own, so a second run does not start from the progress of
  // the first. The log is read before the function returns, while the folder object still exists.
  engine::testing_support::TempFolder data;
  // The fixed seed is what lets two runs be compared. The caller's arguments are added after
  // these.
  std::vector<std::string> all = {"--headless", "--seconds", seconds, "--seed", "11", "--data", data.path()};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out, err;
  HeadlessRun r;
  r.code = app::RunHeadless(app::ParseOptions(all), out, err);
  r.out = out.str();
  r.err = err.str();
  r.log = data.Read("brindlefox.log");
  return r;
}

std::vector<std::string> ErrorLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // A line counts only if it begins with the error or exception tag, so a message that merely
    // mentions an error is not collected.
    const bool bad = line.rfind("[error]", 0) == 0 || line.rfind("[exception]", 0) == 0;
    if (bad && !OnPurpose(line)) out.push_back(line);
  }
  return out;
}

TEST(AuthoredScenesHeadless, EachSceneRunsToTheSameSummaryTwiceWithACleanLog) {
  // The empty list passes no scene at all, which starts the launch scene.
  const std::vector<std::vector<std::string>> runs = {
      {"--scene", "menu"}, {"--scene", "game", "--level", "meadow_1"}, {"--scene", "game", "--level", "keep_2"}, {}};
  for (const auto& args : runs) {
    std::string what;
    for (const std::string& a : args) what += a + " ";
    SCOPED_TRACE(what.empty() ? "the launch scene" : what);
    const HeadlessRun first = RunFromCommandLine(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(ErrorLines(first.log), std::vector<std::string>{}) << first.log;
    // The second run has the same seed and a fresh folder, so its summary must match the first one
    // character for character.
    EXPECT_EQ(RunFromCommandLine(args).out, first.out);
  }
}

// The menu's point: the player walks up through the gate, and the run starts and pays for rows.
TEST(AuthoredScenesHeadless, WalkingThroughTheMenusGateStartsARun) {
  engine::testing_support::TempFolder keys;
  std::string script;
  // Writes six taps of the up key, each held for 0.1 seconds, at 0.5, 1.5 and so on to 5.5. The
  // run of 7 seconds leaves time for the last step to finish.
  for (int step = 0; step < 6; ++step) {
    const double at = 0.5 + step;
    script += std::to_string(at) + " up down\n" + std::to_string(at + 0.1) + " up up\n";
  }
  keys.Write("walk.keys", script);
  const HeadlessRun run = RunFromCommandLine({"--scene", "menu", "--input", keys.File("walk.keys")}, "7");
  ASSERT_EQ(run.code, 0) << run.err;
  // The spaces at both ends belong to the search: without the last one, coins=3 would also match a
  // count such as 30.
  EXPECT_NE(run.out.find(" screen=1 score=34 coins=3 "), std::string::npos)
      << run.out << "six steps from row 1: through the gate on row 3, rows 4 to 7 pay, and the coins on rows 4 to 6";
  EXPECT_EQ(ErrorLines(run.log), std::vector<std::string>{}) << run.log;
}

}  // namespace
