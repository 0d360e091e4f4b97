#include "app/view_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/quaternion.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "entities/detection/detection_cell.h"
#include "entities/player/player_character.h"
#include "host_scene.h"
#include "world/blocks/goal_pickup.h"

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
