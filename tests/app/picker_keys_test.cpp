// The authored players' pickers as the terminal steers them: the run HUD's action button opens the player's
// teleport picker, the map shows its marker cells and the chosen one, the arrows move the choice, enter
// warps the player onto it and escape closes the picker without pausing; the clone throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_driver.h"
#include "authored_menu_host.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "entities/pickers/teleport_target_picker.h"
#include "entities/pickers/throw_target_picker.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

// Brings the authored game to a running run. Each test then loads its key script with Drive,
// presses the action button and steps forward with PlayUntil, whose times are on the script's
// clock.
class PickerKeysTest : public AuthoredMenuHost {
 protected:
  void SetUp() override {
    AuthoredMenuHost::SetUp();
    EnterMenu();
    GameSession::Instance()->StartRun();
    RunFor(0.6f);
  }
  // The action button of the run HUD, pressed as the menu keys press it (which leaves it selected).
  static void PressAction() {
    // The panels are indexed by screen id and the button is found by its object name. A failed
    // assertion here leaves only this helper, not the test that called it.
    Ref<Transform> found = ScreenNavigator::Instance()->panels[static_cast<int>(ScreenId::RunHud)]->transform()->Find("Action");
    ASSERT_NE(found, nullptr);
    app::MenuDriver::Click(found->gameObject()->GetComponent<Button>());
  }
  // Counts cells in the view drawn last, so the game must have played on since the change being
  // checked. A cell carries one marker, so the chosen cell is not counted among the plain picker
  // cells.
  int Count(app::Marker marker) const {
    int n = 0;
    for (const app::ViewCell& cell : frontEnd->lastView().cells) n += cell.marker == marker;
    return n;
  }
  static Vector3 CellOf(const Ref<HeightCulledEntity>& marker) { return marker->ShownCell(); }
};

TEST_F(PickerKeysTest, ThePlayerTeleportsOntoTheCellTheArrowsChose) {
  // Left goes down at 0.5 and enter at 1.0, so the checks at 0.3, 0.8 and 3.0 see the picker just
  // opened, the choice moved, and the warp finished.
  Drive("0.5 left down\n0.6 left up\n1.0 enter down\n1.1 enter up\n");
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  ASSERT_NE(player->linkedPicker.As<TeleportTargetPicker>(), nullptr) << "the player links the teleport picker";
  PressAction();
  PlayUntil(0.3);
  ASSERT_TRUE(player->linkedPicker->IsOpen());
  // The player's model is hidden while the picker is open and must be back after the warp.
  EXPECT_FALSE(player->model->activeSelf());
  ASSERT_NE(host->picker().chosen(), nullptr);
  EXPECT_EQ(Count(app::Marker::PickerChoice), 1);
  // Besides the chosen cell there must be others, or the arrow would have nowhere to move the
  // choice.
  EXPECT_GE(Count(app::Marker::PickerCell), 2);
  EXPECT_EQ(frontEnd->lastView().help, app::PickerHelpLine());
  // Kept as a value, because the chosen marker is a different one once the arrow has been read.
  const Vector3 first = CellOf(host->picker().chosen());

  PlayUntil(0.8);
  const Vector3 chosen = CellOf(host->picker().chosen());
  EXPECT_LT(chosen.x, first.x) << "left moved the choice";
  EXPECT_EQ(PlayerCharacter::CurrentCell().z, 1.0f) << "the arrow steered the picker, not the player";

  // Enter at 1.0 leaves two seconds for the warp to play out before the player's cell is compared
  // with the chosen one.
  PlayUntil(3.0);
  EXPECT_FALSE(player->linkedPicker->IsOpen());
  EXPECT_EQ(PlayerCharacter::CurrentCell().x, chosen.x);
  EXPECT_EQ(PlayerCharacter::CurrentCell().z, chosen.z);
  EXPECT_TRUE(player->model->activeSelf());
  EXPECT_EQ(Count(app::Marker::PickerCell) + Count(app::Marker::PickerChoice), 0);
}

TEST_F(PickerKeysTest, EscapeClosesThePickerWithoutPausing) {
  Drive("0.5 escape down\n0.6 escape up\n");
  PressAction();
  PlayUntil(0.3);
  ASSERT_TRUE(PlayerCharacter::Current()->linkedPicker->IsOpen());
  PlayUntil(1.5);
  EXPECT_FALSE(PlayerCharacter::Current()->linkedPicker->IsOpen());
  // A pause would show in either of these: another screen in front, or a time scale other than 1.
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PickerKeysTest, TheCloneThrowsWhileItRuns) {
  // An empty script sends no keys, so nothing can close the picker before it is checked.
  Drive("");
  auto clone = ClonePowerUp::StartClone(PlayerCharacter::CurrentCell() + Vector3(0, 0, 1),
                                        Resources::Load<GameObject>(ClonePowerUp::ClonePrefabPath));
  ASSERT_NE(clone, nullptr);
  PlayUntil(0.3);
  // The clone has taken over as the current player, so the action button now has to open the
  // clone's picker and not the teleport picker.
  ASSERT_EQ(PlayerCharacter::Current(), Ref<PlayerCharacter>(clone));
  ASSERT_NE(clone->linkedPicker.As<ThrowTargetPicker>(), nullptr) << "the clone links the throw picker";
  PressAction();
  PlayUntil(0.6);
  EXPECT_TRUE(clone->linkedPicker->IsOpen());
  EXPECT_NE(host->picker().chosen(), nullptr);
}

}  // namespace
