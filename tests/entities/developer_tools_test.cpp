// The level-building tools: each does nothing unless the game runs with its developer option; with it the
// frame-time overlay smooths and shows the frame time, the cell cursor follows the player or the shifted
// arrows and reports the track under it, and the picker logs what the pointer holds.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/gui.h"
#include "entities/debug/debug_keyboard_mover.h"
#include "entities/debug/debug_raycast_picker.h"
#include "entities/debug/developer_tools.h"
#include "entities/debug/frame_time_overlay.h"
#include "player_scene.h"
#include "world/grid/cell_move_notifier.h"

using namespace engine;

namespace {

class DeveloperToolsTest : public PlayerScene {
 protected:
  // Stays null until a test calls Mover(), so the overlay and picker tests run without a cursor
  // tool in the scene.
  Ref<DebugKeyboardMover> mover;

  void SetUp() override {
    PlayerScene::SetUp();
    // Six equal rows of nine cells give z 0 to 5 and x -4 to 4. The wall character has index 5 in
    // its row, and with index = x + 4 that is x = 1, just right of the middle column the player
    // stands in.
    Track(std::vector<std::string>(6, ".....#..."));
    chunk->gameObject()->set_name("Yard");
    PlacePlayer(0, 2);
  }

  // Builds the mover with its cursor switched on and each label on an object of its own, and keeps
  // it in the fixture's field. Tests that want the tool to run set DeveloperTools::enabled first.
  Ref<DebugKeyboardMover> Mover() {
    auto go = GameObject::Create("Tools");
    mover = go->AddComponent<DebugKeyboardMover>();
    mover->cursorEnabled = true;
    mover->chunkLabel = Label("Chunk");
    mover->cellLabel = Label("Cell");
    mover->codeLabel = Label("Code");
    mover->heightLabel = Label("Height");
    return mover;
  }
  static Ref<Text> Label(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }
  // Queues a press and its release, then steps twice before returning, so calls can follow each
  // other. One call moves the cursor by one cell: two Up presses below take z from 2 to 4.
  void Press(KeyCode key) {
    input().KeyDown(key);
    input().KeyUp(key, 1);
    Step();
    Step();
  }
  // Leaves the key down on return. A test that wants the cursor back on the player has to release
  // the key itself and step again.
  void HoldShift() {
    input().KeyDown(KeyCode::LeftShift);
    Step();
  }
  // Formats through a stream because the height label has no padded decimals: 9 gives "9" here,
  // where std::to_string would give "9.000000" and never match.
  static std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
};

TEST_F(DeveloperToolsTest, WithoutTheDeveloperOptionEveryToolSwitchesItselfOff) {
  // Stops the test at once if the static flag is already on, since the checks that follow mean
  // nothing in that case.
  ASSERT_FALSE(DeveloperTools::enabled);
  Ref<FrameTimeOverlay> overlay = GameObject::Create("Overlay")->AddComponent<FrameTimeOverlay>();
  Ref<DebugRaycastPicker> picker = GameObject::Create("Picker")->AddComponent<DebugRaycastPicker>();
  Mover();
  RunFor(0.1f);
  // The refs are converted to their common base so that one loop can check the three tools, and
  // the type name in the message tells which one stayed on.
  for (const Ref<Behaviour>& tool : {Ref<Behaviour>(overlay), Ref<Behaviour>(picker), Ref<Behaviour>(mover)})
    EXPECT_FALSE(tool->enabled()) << tool->GetType().name;
  EXPECT_EQ(overlay->smoothedDelta, 0.0f);
  EXPECT_TRUE(GUI::Labels().empty());
  EXPECT_EQ(mover->cellLabel->text, "") << "no labels are written";
  // The running overlay sets this count to 0, so a 1 shows that it switched itself off before
  // touching the display setting.
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
}

TEST_F(DeveloperToolsTest, TheOverlaySmoothsTheFrameTimeAndShowsItTopLeft) {
  DeveloperTools::enabled = true;
  Screen::SetResolution(640, 1000);
  Ref<FrameTimeOverlay> overlay = GameObject::Create("Overlay")->AddComponent<FrameTimeOverlay>();
  Step(0.02f);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0) << "frames are not tied to the display";
  EXPECT_FLOAT_EQ(overlay->smoothedDelta, 0.002f) << "a tenth of the way from 0 to 20 ms";
  Step(0.04f);
  // Moves a tenth of the remaining distance: 0.002 + 0.038 * 0.1 = 0.0058.
  EXPECT_FLOAT_EQ(overlay->smoothedDelta, 0.002f + (0.04f - 0.002f) * 0.1f);
  // With the average already equal to the coming frame time, smoothing adds nothing, so the text
  // is exact: 0.0125 s is 12.5 ms, and 1 / 0.0125 is 80 fps.
  overlay->smoothedDelta = 0.0125f;
  Step(0.0125f);
  // Three frames have run by now, yet one label is listed: labels belong to the latest frame and
  // do not pile up.
  ASSERT_EQ(GUI::Labels().size(), 1u);
  const GuiLabel& label = GUI::Labels()[0];
  EXPECT_EQ(label.text, "12.5 ms (80 fps)");
  EXPECT_EQ(label.style.fontSize, 40);
  EXPECT_EQ(label.position.width, 640.0f);
  EXPECT_EQ(label.position.height, 20.0f);
  EXPECT_EQ(label.style.textColor, Color(1.0f, 1.0f, 0.5f, 1.0f));
  EXPECT_EQ(FrameTimeOverlay::Format(0.0f), "0.0 ms (0 fps)") << "no frame yet is no rate, not an infinite one";
}

TEST_F(DeveloperToolsTest, TheCursorFollowsThePlayerAndReportsTheTrackUnderIt) {
  DeveloperTools::enabled = true;
  Mover();
  Step();
  // With no key held the cursor takes the cell SetUp gave the player, in the third row.
  EXPECT_TRUE(ExactlyEquals(mover->cursorCell, Vector3(0, 0, 2)));
  EXPECT_EQ(mover->chunkLabel->text, "Yard");
  EXPECT_EQ(mover->cellLabel->text, "cell 0,0,2 #22 in its chunk") << "x + 4 + 9z within the chunk";
  EXPECT_EQ(mover->codeLabel->text, "0");
  EXPECT_EQ(mover->heightLabel->text, Number(track->GetHeight(0, 0, 2)));
}

TEST_F(DeveloperToolsTest, ShiftedArrowsMoveTheCursorAndShiftLAnnouncesItsCell) {
  DeveloperTools::enabled = true;
  Mover();
  Step();
  HoldShift();
  Press(KeyCode::UpArrow);
  Press(KeyCode::UpArrow);
  Press(KeyCode::RightArrow);
  // Two steps up and one right from 0,0,2. The index in the next check follows as 1 + 4 + 9 * 4 =
  // 41.
  EXPECT_TRUE(ExactlyEquals(mover->cursorCell, Vector3(1, 0, 4)));
  EXPECT_EQ(mover->cellLabel->text, "cell 1,0,4 #41 in its chunk");
  EXPECT_EQ(mover->codeLabel->text, "-1") << "the wall right of the middle";
  EXPECT_EQ(mover->heightLabel->text, Number(track->GetHeight(1, 0, 4)));

  std::vector<std::vector<int>> raised;
  // Registered after the arrow presses, so the list holds what the L key raises and nothing from
  // moving the cursor. The lambda writes to a local by reference and must not be called after this
  // test returns.
  CellMoveNotifier::AddListener(EventOwner(), [&](CellMovedKind kind, int x, int y, int z) {
    raised.push_back({static_cast<int>(kind), x, y, z});
  });
  Press(KeyCode::L);
  // One entry, although Press steps twice: the key announces once per press. The first number is
  // the kind, the other three are the cursor's cell.
  EXPECT_EQ(raised, (std::vector<std::vector<int>>{{2, 1, 0, 4}}));
  EXPECT_TRUE(log().Contains("DebugKeyboardMover: cell 1,0,4"));

  input().KeyUp(KeyCode::LeftShift);
  Step();
  EXPECT_TRUE(ExactlyEquals(mover->cursorCell, Vector3(0, 0, 2))) << "without shift it is back on the player";
}

TEST_F(DeveloperToolsTest, PastTheTracksEndTheCursorShowsAPlaceholder) {
  DeveloperTools::enabled = true;
  Mover();
  Step();
  HoldShift();
  // Five rows on from z = 2 is z = 7, while the last row is z = 5. The cell label still shows the
  // coordinates, but its index becomes a dash.
  for (int i = 0; i < 5; ++i) Press(KeyCode::UpArrow);
  ASSERT_TRUE(ExactlyEquals(mover->cursorCell, Vector3(0, 0, 7)));
  EXPECT_EQ(mover->chunkLabel->text, DebugKeyboardMover::PastTrackText);
  EXPECT_EQ(mover->cellLabel->text, "cell 0,0,7 #- in its chunk");
  EXPECT_EQ(mover->codeLabel->text, std::to_string(TrackManager::PastEndCode));
}

TEST_F(DeveloperToolsTest, ThePickerLogsTheObjectUnderAHeldPointer) {
  DeveloperTools::enabled = true;
  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->transform()->set_position(Vector3(0, 0, -50));
  Ref<Camera> camera = cameraObject->AddComponent<Camera>();
  auto crate = GameObject::Create("Crate");
  crate->AddComponent<BoxCollider>()->size = Vector3(10, 10, 10);
  GameObject::Create("Picker")->AddComponent<DebugRaycastPicker>();
  Step();
  // The pointer position is computed from the camera, so it lands on the crate at the origin
  // whatever the screen size is.
  const Vector3 onCrate = camera->WorldToScreenPoint(Vector3::zero());
  input().PointerMove(Vector2(onCrate.x, onCrate.y));
  Step();
  EXPECT_FALSE(log().Contains("DebugRaycastPicker")) << "nothing while the button is up";
  input().PointerDown(Vector2(onCrate.x, onCrate.y));
  Step();
  Step();
  EXPECT_TRUE(log().Contains("DebugRaycastPicker: under the pointer: Crate"));
  input().PointerUp(Vector2(onCrate.x, onCrate.y));
  input().PointerDown(Vector2(1, 1), 1);
  // Cleared before the next steps, or the crate's line from the earlier press would still be
  // found.
  log().Clear();
  Step();
  Step();
  EXPECT_FALSE(log().Contains("DebugRaycastPicker")) << "nothing under that corner";
}

}  // namespace
