// The tap-target pickers: which marker cells show, the open and close with their slow hold and the hidden
// model, the taps a picker takes and the ones it ignores, the teleport's landing and the throw's noise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "entities/pickers/teleport_target_picker.h"
#include "entities/pickers/throw_target_picker.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

struct Offset {
  int dx, dz;
};

class PickersTest : public ScenarioScene {
 protected:
  Ref<Camera> camera;

  void BuildScene() override {
    ScenarioScene::BuildScene();
    // Straight down over the track, so a marker's top is the first thing a ray toward it meets.
    auto go = GameObject::Create("Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position(Vector3(0, 200, 27));
    go->transform()->set_eulerAngles(Vector3(90, 0, 0));
    camera = go->AddComponent<Camera>();
  }

  // A closed picker under the player with one marker cell per offset, as the player prefabs carry them.
  template <class T>
  Ref<T> MakePicker(const std::vector<Offset>& offsets) {
    auto go = GameObject::Create("Picker");
    go->SetActive(false);
    go->transform()->SetParent(player->transform(), false);
    auto root = GameObject::Create(CellTargetPicker::MarkersRootName);
    root->transform()->SetParent(go->transform(), false);
    root->SetActive(false);
    auto picker = go->AddComponent<T>();
    for (const Offset& o : offsets) {
      auto marker = GameObject::Create("Marker " + std::to_string(o.dx) + "," + std::to_string(o.dz));
      marker->transform()->SetParent(root->transform(), false);
      marker->transform()->set_localPosition(Vector3(static_cast<float>(o.dx) * 9, 0, static_cast<float>(o.dz) * 9));
      auto box = marker->AddComponent<BoxCollider>();
      box->center = Vector3(0, 12, 0);
      box->size = Vector3(8, 6, 8);
      picker->targets.Add(marker->AddComponent<HeightCulledEntity>());
    }
    player->linkedPicker = picker;
    return picker;
  }

  Vector2 ScreenOver(const Ref<GameObject>& object) const {
    const Vector3 p = camera->WorldToScreenPoint(object->transform()->position() + Vector3(0, 14, 0));
    return Vector2(p.x, p.y);
  }
  void TapOn(const Ref<GameObject>& object) { TapAt(ScreenOver(object)); }
  // A press and its release; `selected` is selected in the UI between them, as a press on a button does.
  void TapAt(Vector2 at, const Ref<GameObject>& selected = {}) {
    input().PointerDown(at);
    Step();
    if (selected != nullptr) eventSystem->SetSelectedGameObject(selected);
    input().PointerUp(at);
    Step();
    eventSystem->SetSelectedGameObject(nullptr);
  }
  std::vector<std::string> Shown(const Ref<CellTargetPicker>& picker) const {
    std::vector<std::string> names;
    for (const auto& target : picker->targets)
      if (target->gameObject()->activeSelf()) names.push_back(target->gameObject()->name());
    return names;
  }
  void Start(std::vector<std::string> rows, int x = 0, int z = 2) {
    Lay(std::move(rows));
    PlacePlayer(x, z);
    Step();
    session->StartRun();
  }
  float Scale() const { return Time::timeScale(); }
};

// x = 0 is the fifth column. Around the player on (0, 2): a blocked cell to its left, a step (+4) to its
// right, a full cell up (+9) two to the right, a kind-1 block ahead and plain floor behind.
const std::vector<std::string> kAround = {
    ".........", ".........", "...#.^H..", "....1....", ".........", ".........", ".........",
};
const std::vector<Offset> kAroundMarkers = {{-1, 0}, {1, 0}, {2, 0}, {0, 1}, {0, -1}};

TEST_F(PickersTest, OnlyPlainFloorCellsCloseToThePlayersHeightShow) {
  struct Case {
    float tolerance;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {5.0f, {"Marker 1,0", "Marker 0,-1"}},
      {4.0f, {"Marker 1,0", "Marker 0,-1"}},  // the step's rise exactly: still shown
      {3.9f, {"Marker 0,-1"}},
      {9.0f, {"Marker 1,0", "Marker 2,0", "Marker 0,-1"}},
  };
  Start(kAround);
  auto picker = MakePicker<TeleportTargetPicker>(kAroundMarkers);
  for (const Case& c : cases) {
    picker->heightTolerance = c.tolerance;
    player->TriggerLinkedAction();
    EXPECT_EQ(Shown(picker), c.shown) << "tolerance " << c.tolerance;
    player->TriggerLinkedAction();
    Step();
  }
}

TEST_F(PickersTest, OpeningSlowsTimeAndHidesTheModelAndASecondOpenUndoesIt) {
  Start(kAround);
  auto picker = MakePicker<TeleportTargetPicker>(kAroundMarkers);
  player->TriggerLinkedAction();
  EXPECT_TRUE(picker->IsOpen());
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(picker->markersRoot->activeSelf());
  EXPECT_FALSE(player->model->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Scale() == 0.25f; }, 3.0f)) << "slow motion while open";
  EXPECT_TRUE(RunUntil([&] { return picker->markersRoot->transform()->localScale() == Vector3::one(); }, 3.0f))
      << "the markers grow in";

  player->TriggerLinkedAction();
  EXPECT_FALSE(picker->IsOpen());
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(player->model->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return Scale() == 1.0f; }, 3.0f)) << "normal time with the picker shut";

  // Cancel closes an open picker the same way.
  player->TriggerLinkedAction();
  player->CancelLinkedAction();
  EXPECT_FALSE(picker->IsOpen());
  EXPECT_TRUE(RunUntil([&] { return Scale() == 1.0f; }, 3.0f));
}

TEST_F(PickersTest, ClosingGivesBackOnlyThePickersOwnSlowHold) {
  Start(kAround);
  auto picker = MakePicker<TeleportTargetPicker>(kAroundMarkers);
  int other = 0;
  ScreenHooks::HoldSlowTime(&other);
  player->TriggerLinkedAction();
  player->CancelLinkedAction();
  RunFor(1.0f);
  EXPECT_EQ(Scale(), 0.25f) << "the other source still holds";
  ScreenHooks::ReleaseSlowTime(&other);
  EXPECT_TRUE(RunUntil([&] { return Scale() == 1.0f; }, 3.0f));
}

TEST_F(PickersTest, TheTeleportLandsOnTheChosenCellNotTheSumOfCells) {
  Start(kAround);
  auto picker = MakePicker<TeleportTargetPicker>({{0, -1}, {1, 0}, {0, 2}});
  player->TriggerLinkedAction();
  RunFor(0.3f);
  TapOn(picker->targets[2]->gameObject());
  EXPECT_FALSE(picker->IsOpen());
  ASSERT_TRUE(RunUntil([&] { return PlayerCell().z != 2.0f; }, 3.0f)) << "never warped";
  EXPECT_EQ(PlayerCell(), Vector3(0, PlayerCell().y, 4)) << "the chosen cell (0, 4), not (0, 6)";
  EXPECT_TRUE(player->model->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return Scale() == 1.0f; }, 3.0f));
  RunFor(1.0f);
  EXPECT_EQ(PlayerCell().z, 4.0f) << "the tap that chose the cell is not also a step forward";
}

TEST_F(PickersTest, TapsThatChooseNothingLeaveThePickerOpen) {
  Start(kAround);
  auto picker = MakePicker<TeleportTargetPicker>(kAroundMarkers);
  auto other = GameObject::Create("Crate");
  other->transform()->set_position(GridEntity::CellToWorld(3, 0, 4));
  other->AddComponent<BoxCollider>()->size = Vector3(8, 40, 8);
  player->TriggerLinkedAction();
  RunFor(0.3f);
  const Vector3 before = PlayerCell();

  TapOn(picker->targets[0]->gameObject());  // the blocked cell's marker is not shown
  TapOn(other);                             // not a marker
  TapAt(Vector2(1, 1));                     // nothing within reach
  TapAt(ScreenOver(picker->targets[4]->gameObject()), other);  // a release over a selected UI element

  EXPECT_TRUE(picker->IsOpen());
  EXPECT_EQ(PlayerCell(), before);
  TapOn(picker->targets[4]->gameObject());
  EXPECT_FALSE(picker->IsOpen()) << "a shown marker is taken once nothing is selected";
}

TEST_F(PickersTest, TheThrownObjectSoundsWhereItLandsAndKnocksOutTheGuardsInRange) {
  // The noise has range 2: the guard two cells from the landing goes down, the one two cells from the
  // player (four from the landing) stays up.
  auto near = GuardAt(2, 4, Facing::Back, {}, "Near");
  auto far = GuardAt(-2, 3, Facing::Back, {}, "Far");
  Start(std::vector<std::string>(8, "........."));
  auto thrown = GameObject::Create("Stone");
  thrown->transform()->set_position(Vector3(200, 0, 200));
  auto noise = thrown->AddComponent<NoiseEmitter>();
  noise->range = 2;
  noise->visual = GameObject::Create("StoneVisual");
  noise->visual->transform()->SetParent(thrown->transform(), false);
  auto burst = GameObject::Create("StoneBurst");
  burst->transform()->SetParent(thrown->transform(), false);
  noise->burst = burst->AddComponent<ParticleSystem>();
  auto picker = MakePicker<ThrowTargetPicker>({{2, 0}, {-1, 0}});
  picker->thrownPrefab = thrown;
  std::vector<Vector3> heard;
  NoiseEmitter::AddNoiseHandler(EventOwner(), [&](int x, int y, int z, int range) {
    heard.push_back(Vector3(static_cast<float>(x), static_cast<float>(range), static_cast<float>(z)));
    (void)y;
  });

  player->TriggerLinkedAction();
  RunFor(0.3f);
  TapOn(picker->targets[0]->gameObject());
  EXPECT_FALSE(picker->IsOpen());
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 3.0f)) << "the throw never landed";
  EXPECT_EQ(heard, std::vector<Vector3>{Vector3(2, 2, 2)}) << "on the chosen cell, with the object's own range";
  RunFor(1.0f);
  EXPECT_EQ(near->guardState, EnemyCharacter::StateDefeated);
  EXPECT_NE(far->guardState, EnemyCharacter::StateDefeated);
  EXPECT_EQ(PlayerCell(), Vector3(0, PlayerCell().y, 2)) << "the thrower stays put";
}

}  // namespace
