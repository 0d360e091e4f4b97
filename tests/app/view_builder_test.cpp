#include "app/view_builder.h"
#include "app/view_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "../support/light_presets.h"
#include "engine/clr/date_time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/persist/file_io.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "entities/boosts/boost_trigger.h"
#include "entities/boosts/cloak_boost.h"
#include "entities/boosts/stealth_boost.h"
#include "entities/detection/detection_cell.h"
#include "entities/detection/detection_zone.h"
#include "entities/guards/lookout_enemy.h"
#include "entities/guards/restricted_enemy.h"
#include "entities/guards/roaming_enemy.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/pickups/power_up_pickup.h"
#include "entities/pickups/simple_pickup.h"
#include "entities/pickups/treasure_chest.h"
#include "entities/player/player_character.h"
#include "entities/triggers/alarm_trigger.h"
#include "entities/triggers/controls_invert_trigger.h"
#include "entities/triggers/heavy_step_trigger.h"
#include "entities/triggers/third_buff_trigger.h"
#include "host_scene.h"
#include "ui/time/time_scale_controller.h"
#include "world/camera/camera_follow.h"
#include "world/lights/light_controller.h"

using namespace engine;

namespace {

class ViewBuilderTest : public HostScene {
 protected:
  // The player is the steered character; guards and gates belong to the track's (one) chunk.
  Ref<GridActor> Actor(int x, int z, int kind, float facing = 0, int chunk = 0) {
    auto go = GameObject::Create("Actor" + std::to_string(kind));
    go->transform()->set_position(Vector3(static_cast<float>(x) * 9, 9, static_cast<float>(z) * 9));
    go->transform()->set_eulerAngles(Vector3(0, facing, 0));
    if (kind == ActorKind::Player) return go->AddComponent<PlayerCharacter>();
    auto actor = go->AddComponent<GridActor>();
    actor->kind = kind;
    track->Chunks[chunk]->Actors.Add(actor);
    return actor;
  }
  Ref<Text> Label(const Ref<GameObject>& parent, const std::string& text) {
    auto go = GameObject::Create("Label");
    go->transform()->SetParent(parent->transform(), false);
    auto label = go->AddComponent<Text>();
    label->text = text;
    return label;
  }
};

TEST_F(ViewBuilderTest, TheMapShowsTheTrackAroundThePlayerWithWhatStandsOnIt) {
  Track({".........",    // z 0
         "....#....",    // z 1: a wall at x 0
         "..._.....",    // z 2: a gap at x -1
         "......^..",    // z 3: a step up at x 2
         "..2......"});  // z 4: a hide spot at x -2
  Actor(0, 0, ActorKind::Player);
  Actor(3, 4, ActorKind::Guard, 90);
  Actor(-3, 3, ActorKind::StartGate);
  GameObject::Create("Goal")->AddComponent<GoalPickup>()->transform()->set_position(Vector3(9, 9, 36));
  Drive("", {13, 8});
  PlayUntil(0.1);
  const app::ViewModel& view = frontEnd->lastView();
  ASSERT_EQ(view.columns, 13);
  ASSERT_EQ(view.rows, 8);
  EXPECT_TRUE(view.hasTrack);
  EXPECT_EQ(view.left, -6) << "the nine-cell track is centred";
  EXPECT_EQ(view.top, 5) << "the player a quarter up from the bottom";
  // Row r shows track row top - r; x runs from -6 on the left.
  const std::string rows[] = {"             ",   // z 5: past the end of the track
                              "  ..\"..*.>.  ",  // z 4: cover, goal, a guard facing right
                              "  .H....1..  ",   // z 3: the gate, a step up
                              "  ... .....  ",   // z 2: a gap
                              "  ....#....  ",   // z 1: a wall
                              "  ....@....  ",   // z 0: the player
                              "             ",   // z -1
                              "             "};  // z -2
  for (int r = 0; r < 8; ++r) EXPECT_EQ(view.MapRow(r), rows[r]) << "map row " << r << " (z " << 5 - r << ")";
  EXPECT_EQ(view.At(8, 2).level, 1) << "four units up rounds to one half cell";
}

TEST_F(ViewBuilderTest, GuardsShowTheirFacing) {
  Track(std::vector<std::string>(6, "........."));
  const std::pair<float, char> facings[] = {{0, '^'}, {90, '>'}, {180, 'v'}, {270, '<'}};
  for (int i = 0; i < 4; ++i) Actor(-3 + 2 * i, 2, ActorKind::Guard, facings[i].first);
  Drive("", {13, 8});
  PlayUntil(0.1);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(app::Glyph(frontEnd->lastView().At(6 - 3 + 2 * i, frontEnd->lastView().top - 2)), facings[i].second)
        << "facing " << facings[i].first;
}

// Each guard kind is told apart: a roaming guard walking with its detection hidden shows its walk sign, a
// lookout faces where its head looks, and the kind rides with the marker for the front end's colours.
TEST_F(ViewBuilderTest, GuardKindsAreDrawnApart) {
  Track(std::vector<std::string>(6, "........."));
  auto kindAt = [this](int x, auto* kindTag) {
    using T = std::remove_pointer_t<decltype(kindTag)>;
    auto go = GameObject::Create("Guard");
    go->transform()->set_position(Vector3(static_cast<float>(x) * 9, 9, 18));
    auto zone = GameObject::Create("Zone");
    zone->transform()->SetParent(go->transform(), false);
    auto guard = go->AddComponent<T>();
    guard->detectionZone = zone->AddComponent<DetectionZone>();
    track->Chunks[0]->Actors.Add(guard);
    return guard;
  };
  auto walking = kindAt(-3, static_cast<RoamingEnemy*>(nullptr));
  kindAt(-1, static_cast<RoamingEnemy*>(nullptr));
  auto lookout = kindAt(1, static_cast<LookoutEnemy*>(nullptr));
  kindAt(3, static_cast<RestrictedEnemy*>(nullptr));
  lookout->head = GameObject::Create("Head");
  lookout->head->transform()->set_eulerAngles(Vector3(0, 270, 0));
  lookout->lookTarget = GameObject::Create("Target");
  lookout->lookTarget->transform()->set_position(Vector3(-90, 9, 18));  // far to the left
  Drive("", {13, 8});
  PlayUntil(0.1);
  walking->HideDetection();
  PlayUntil(0.2);
  const app::ViewModel& view = frontEnd->lastView();
  auto at = [&](int x) { return view.At(6 + x, view.top - 2); };
  EXPECT_EQ(app::Glyph(at(-3)), 'w') << "walking unseeing";
  EXPECT_EQ(app::Glyph(at(-1)), '^') << "watching";
  EXPECT_EQ(app::Glyph(at(1)), '<') << "the lookout's head, not its body";
  EXPECT_EQ(at(-3).guard, app::GuardKind::Roaming);
  EXPECT_EQ(at(1).guard, app::GuardKind::Lookout);
  EXPECT_EQ(at(3).guard, app::GuardKind::Restricted);
}

// Pickups lying in a chunk are drawn until collected; a chest is drawn open until it has shrunk away.
TEST_F(ViewBuilderTest, CoinsPowerUpsAndChestsShowUntilTheyAreGone) {
  Track(std::vector<std::string>(4, "........."));
  Actor(0, 0, ActorKind::Player);
  auto lay = [&](int x, auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    auto go = GameObject::Create("Pickup");
    go->transform()->SetParent(track->Chunks[0]->transform(), false);
    go->transform()->set_position(Vector3(static_cast<float>(x) * 9, 9, 18));
    go->AddComponent<BoxCollider>()->isTrigger = true;
    return go->AddComponent<T>();
  };
  lay(-2, static_cast<SimplePickup*>(nullptr));
  auto taken = lay(-1, static_cast<SimplePickup*>(nullptr));
  Random::ScriptForTests(std::vector<double>(20, 0.0));  // every chest wins its draw
  lay(1, static_cast<TreasureChest*>(nullptr));
  auto open = lay(2, static_cast<TreasureChest*>(nullptr));
  auto gone = lay(3, static_cast<TreasureChest*>(nullptr));
  for (int x : {0, 4}) {
    auto pickup = lay(x, static_cast<PowerUpPickup*>(nullptr));
    pickup->fixedKind = true;
    pickup->powerUpKind = 2;
  }
  Drive("", {13, 8});
  PlayUntil(0.1);
  auto collected = track->Chunks[0]->gameObject()->GetComponentsInChildren<PowerUpTrigger>();
  ASSERT_EQ(collected.size(), 2u);
  collected[1]->triggerCollider->set_enabled(false);
  taken->triggerCollider->set_enabled(false);
  open->triggerCollider->set_enabled(false);
  gone->triggerCollider->set_enabled(false);
  gone->transform()->set_localScale(Vector3::zero());
  PlayUntil(0.2);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.MapRow(view.top - 2), "  ..$.PCu..  ");
}

// Each floor tile has its glyph until it has fired its once; a running boost shows where it stands, as does
// one waiting for the player, and the HUD line says the running one and the tiles' effects on the steered
// character with what is left of them.
TEST_F(ViewBuilderTest, TilesAndBoostsAreDrawnAndTheirEffectsSaidWithWhatIsLeft) {
  Track(std::vector<std::string>(4, "........."));
  Actor(0, 0, ActorKind::Player);
  auto lay = [&](int x, auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    auto go = GameObject::Create("Tile");
    go->transform()->SetParent(track->Chunks[0]->transform(), false);
    go->transform()->set_position(Vector3(static_cast<float>(x) * 9, 9, 18));
    return go->AddComponent<T>();
  };
  lay(-2, static_cast<AlarmTrigger*>(nullptr));
  lay(-1, static_cast<HeavyStepTrigger*>(nullptr));
  lay(1, static_cast<ControlsInvertTrigger*>(nullptr));
  auto third = lay(2, static_cast<ThirdBuffTrigger*>(nullptr));
  auto fired = lay(3, static_cast<HeavyStepTrigger*>(nullptr));
  fired->fired = true;
  auto boost = GameObject::Create("Boost");
  boost->transform()->set_position(Vector3(-27, 9, 9));
  boost->AddComponent<StealthBoost>()->duration = 4.0f;
  auto zone = GameObject::Create("BoostZone");
  zone->SetActive(false);
  zone->transform()->set_position(Vector3(27, 9, 9));
  auto waiting = GameObject::Create("Waiting");
  waiting->transform()->SetParent(zone->transform(), false);
  zone->AddComponent<BoostTrigger>()->boost = waiting->AddComponent<CloakBoost>();
  zone->SetActive(true);
  Drive("", {13, 8});
  PlayUntil(0.1);
  third->Fire();
  PlayUntil(0.6);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.MapRow(view.top - 2), "  ..ah.st..  ");
  EXPECT_EQ(view.MapRow(view.top - 1), "  .B.....B.  ") << "running, and waiting for the player";
  const std::string line = app::TopLine(view);
  EXPECT_NE(line.find("STEALTH BOOST 4 s"), std::string::npos) << line;
  EXPECT_NE(line.find("THIRD BUFF 5 pts"), std::string::npos) << line;
  EXPECT_EQ(line.find("CLOAK BOOST"), std::string::npos) << "a waiting boost is not under way: " << line;
}

// What a spawner placed in a chunk is drawn as the pickup it is; a spawner that placed nothing shows nothing.
TEST_F(ViewBuilderTest, SpawnedPickupsShowAsThePickupsTheyAre) {
  Track(std::vector<std::string>(4, "........."));
  track->Chunks[0]->Tier = TierKind::Tier1;
  Actor(0, 0, ActorKind::Player);
  Drive("", {13, 8});
  PlayUntil(0.1);  // the scene's own starts have drawn what they draw
  const Ref<GameObject> prefab = Resources::Load<GameObject>("Spawns/Spawner");
  for (int x : {-2, 1, 3})
    Instantiate(prefab, Vector3(static_cast<float>(x) * 9, 9, 18), Quaternion::identity(),
                track->Chunks[0]->transform());
  // A gem at -2, a chest at 1 (then its own presence draw), nothing at 3.
  Random::ScriptForTests({50, 0, 50, 119, 0, 0});
  PlayUntil(0.2);
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.MapRow(view.top - 2), "  ..$..C...  ");
}

// A guard is drawn on the cell it stands on, whichever chunk it came with; one switched off is not.
TEST_F(ViewBuilderTest, ActorsShowWhereTheyStandNotWhereTheirChunkLies) {
  Track(std::vector<std::string>(3, "........."));  // rows 0-2
  Track(std::vector<std::string>(3, "........."));  // rows 3-5
  Actor(0, 0, ActorKind::Player);
  Actor(-2, 1, ActorKind::Guard, 0, 1);  // the second chunk's guard has walked into the first
  Actor(2, 1, ActorKind::Guard, 0, 0)->gameObject()->SetActive(false);
  Drive("", {13, 8});
  PlayUntil(0.1);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.MapRow(view.top - 1), "  ..^......  ");
}

// A cell is drawn where it covers the track, and only while the guard can see it; the player on it wins.
TEST_F(ViewBuilderTest, ShownDetectionCellsAreMarked) {
  Track(std::vector<std::string>(6, "........."));
  Actor(0, 0, ActorKind::Player);
  auto cell = [](int x, int z, bool shown) {
    auto c = GameObject::Create("Cell")->AddComponent<DetectionCell>();
    c->cellX = x;
    c->cellZ = z;
    c->active = shown;
  };
  cell(1, 2, true);
  cell(-1, 2, false);
  cell(0, 0, true);
  Drive("", {13, 8});
  PlayUntil(0.1);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.MapRow(view.top - 2), "  .....!...  ");
  EXPECT_EQ(view.MapRow(view.top), "  ....@....  ");
}

TEST_F(ViewBuilderTest, TheHudShowsTheCurrentScreensTextsButNotButtonLabels) {
  Label(panels[0], "SCORE 12");
  Label(panels[0], "  ");
  Label(panels[3], "hidden screen");
  auto button = GameObject::Create("Play");
  button->transform()->SetParent(panels[0]->transform(), false);
  button->AddComponent<Button>();
  Label(button, "PLAY");
  Drive();
  PlayUntil(0.5);
  const app::ViewModel& view = frontEnd->lastView();
  EXPECT_EQ(view.screen, 0);
  EXPECT_EQ(view.hud, std::vector<std::string>{"SCORE 12"});
  ASSERT_EQ(view.menu.size(), 1u);
  EXPECT_EQ(view.menu[0].label, "PLAY");
  EXPECT_FALSE(view.hasTrack && view.cells.empty());
}

}  // namespace

namespace {

// The map's heights are the track's own, not the player's: stepping onto a hill changes nothing else.
TEST_F(ViewBuilderTest, HeightsReadTheSameWhereverThePlayerStands) {
  Track({".........",    // z 0
         "....^....",    // z 1: a step up at x 0
         "....H....",    // z 2: a full cell up at x 0
         "..v......",    // z 3: a sunk tile at x -2
         "........."});  // z 4
  auto player = Actor(0, 0, ActorKind::Player);
  Drive("", {13, 8});
  auto glyphs = [&] {
    const app::ViewModel& view = frontEnd->lastView();
    std::string out;
    for (int z = 1; z <= 4; ++z)
      for (int x = -4; x <= 4; ++x) out += app::Glyph(view.At(x - view.left, view.top - z));
    return out;
  };
  PlayUntil(0.1);
  const std::string fromTheGround = glyphs();
  EXPECT_EQ(fromTheGround.substr(0, 9), "....1....");
  EXPECT_EQ(fromTheGround.substr(9, 9), "....2....");
  EXPECT_EQ(fromTheGround.substr(18, 9), "..,......");
  player->transform()->set_position(Vector3(0, track->GetHeight(0, 0, 1), 9));
  PlayUntil(0.2);
  std::string fromTheStep = glyphs();
  fromTheStep[4] = '1';  // the player's own cell
  EXPECT_EQ(fromTheStep, fromTheGround);
}

TEST(ViewNotes, FloorLevelsAndTheStepRule) {
  struct Level {
    float height;
    int level;
  };
  for (const Level& c : {Level{0, 0}, Level{-1, -1}, Level{0.2f, 0}, Level{4, 1}, Level{4.5f, 1}, Level{5, 2},
                         Level{9, 2}, Level{13, 3}})
    EXPECT_EQ(app::FloorLevel(c.height), c.level) << "height " << c.height;
  struct Rule {
    int code;
    float height, from;
    app::Reach reach;
  };
  for (const Rule& c : {Rule{0, 4.49f, 0, app::Reach::Open}, Rule{0, 4.5f, 0, app::Reach::TooHigh},
                        Rule{0, 13, 9, app::Reach::Open}, Rule{1, 9, 13, app::Reach::Open},
                        Rule{0, -1, 13, app::Reach::Open}, Rule{0, 999, 0, app::Reach::Gap},
                        Rule{-1, 0, 0, app::Reach::Closed}, Rule{-2, 0, 0, app::Reach::Closed},
                        Rule{-3, 0, 0, app::Reach::Open}})
    EXPECT_EQ(app::StepReach(c.code, c.height, c.from, 4.5f), c.reach)
        << "code " << c.code << " at " << c.height << " from " << c.from;
}

// A key shows at once: from the frame the step starts the character is drawn on the cell it goes to.
TEST_F(ViewBuilderTest, AStepIsDrawnOnItsTargetFromTheFrameItStarts) {
  Track(std::vector<std::string>(12, "........."));
  auto walker = Place(0, 2);
  // Drawn as the chunk's actors are: the view shows what the chunks near the camera registered.
  walker->kind = ActorKind::Player;
  track->Chunks[0]->Actors.Add(walker);
  Drive("0.5 up down\n0.6 up up\n", {13, 8});
  while (!walker->isStepping && clock < 2.0) PlayUntil(clock + 1.0 / 60.0);
  ASSERT_TRUE(walker->isStepping) << "the step started";
  const app::ViewModel& view = frontEnd->lastView();
  const int playerRow = view.top - 3;
  EXPECT_EQ(view.At(6, playerRow).marker, app::Marker::Player) << "drawn on the target, row 3, as the step starts";
  EXPECT_LT(clock, 0.5 + 4.0 / 60.0) << "within a few frames of the key";
}

TEST_F(ViewBuilderTest, TheMapTrailsTheCameraNotThePlayer) {
  Track(std::vector<std::string>(12, "........."));
  Ref<GridActor> player = Actor(0, 0, ActorKind::Player);
  Ref<GameObject> cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->set_position(Vector3(0, 110, -40));
  Ref<CameraFollow> camera = cameraObject->AddComponent<CameraFollow>();
  camera->followZ = true;
  Drive("", {13, 8});
  PlayUntil(0.1);
  ASSERT_TRUE(camera->followTarget == player);
  EXPECT_EQ(frontEnd->lastView().top, 5);

  // A three-row step of half a second, followed over a second.
  player->transform()->set_position(Vector3(0, 9, 27));
  player.Cast<PlayerCharacter>()->RaiseMoved(Vector3(0, 9, 27), 0.5f);
  PlayUntil(0.2);
  EXPECT_EQ(frontEnd->lastView().top, 5) << "the camera has not got far yet";
  PlayUntil(1.2);
  EXPECT_EQ(frontEnd->lastView().top, 8) << "caught up";
}

TEST_F(ViewBuilderTest, TheFloorTakesTheLitPresetsColoursAndFadesCellByCell) {
  Track(std::vector<std::string>(12, "........."));
  Actor(0, 4, ActorKind::Player);
  Ref<LightController> lights = MakeLightPresets(engine(), {1, 1});
  Drive("", {13, 8});
  const auto palettes = [&](float newAlpha) {
    lights->presetMaterials[0].color.a = 1.0f - newAlpha;
    lights->presetMaterials[1].color.a = newAlpha;
    PlayUntil(clock + 1.0 / 60.0);
    int onNew = 0, floors = 0;
    for (const app::ViewCell& cell : frontEnd->lastView().cells) {
      if (cell.terrain != app::Terrain::Floor) continue;
      ++floors;
      onNew += cell.palette == 1 ? 1 : 0;
    }
    return std::pair<int, int>(onNew, floors);
  };
  const auto [none, floors] = palettes(0.0f);
  ASSERT_GT(floors, 40);
  EXPECT_EQ(none, 0);
  const int half = palettes(0.5f).first;
  EXPECT_GT(half, floors / 4) << "about half the floor has turned";
  EXPECT_LT(half, floors * 3 / 4);
  EXPECT_GE(palettes(0.75f).first, half) << "a cell once turned stays turned as the fade goes on";
  EXPECT_EQ(palettes(1.0f).first, floors);
}

TEST_F(ViewBuilderTest, SlowMotionIsSaidWhileTimeRunsSlow) {
  Track(std::vector<std::string>(12, "........."));
  Actor(0, 2, ActorKind::Player);
  GameplayEffects::Instance()->overlayTint = GameObject::Create("Tint")->AddComponent<Image>();
  auto timeScale = GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
  Step();
  EXPECT_EQ(app::BuildView({}, app::MenuDriver()).notice, "");
  timeScale->StartSlowMotion(0.25f, 1.0f);
  RunFor(0.6f);
  EXPECT_EQ(app::BuildView({}, app::MenuDriver()).notice, "Slow motion: time runs at 25%");
  RunFor(0.6f);
  EXPECT_EQ(app::BuildView({}, app::MenuDriver()).notice, "") << "normal speed again";
}

TEST_F(ViewBuilderTest, ADamagedSaveSetAsideIsSaidOnScreen) {
  EXPECT_TRUE(app::BuildView({}, app::MenuDriver()).notices.empty());
  SetKeepAsideTimeForTests(DateTime(2026, 5, 6, 7, 8, 9));
  const std::string path = dataPath() + "/progress.dat";
  WriteFileAtomic(path, "damaged");
  KeepAside(path, "truncated");
  EXPECT_EQ(app::BuildView({}, app::MenuDriver()).notices,
            std::vector<std::string>{"A damaged save was set aside as progress.dat.corrupt-20260506T070809; the game "
                                     "goes on without it (see brindlefox.log)"});
}

}  // namespace
