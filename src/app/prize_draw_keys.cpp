/*
 * Sends space and enter to the prize box while a draw runs, and puts the box's state into words
 * for the terminal. Each call reads the panel, the box and the current screen afresh; nothing is
 * kept between calls. DrawRunning gates both the keys and the help line, so the two agree on when
 * the box takes taps.
 */
#include "app/prize_draw_keys.h"

#include "app/game_state.h"
#include "app/input_phase.h"
#include "engine/tween/tween.h"
#include "ui/navigator/screen_id.h"
#include "ui/prize/prize_box.h"
#include "ui/prize/prize_draw_panel.h"

namespace app {
namespace {

bool OnPrizeScreen() { return ReadSessionState(false).screen == static_cast<int>(ScreenId::PrizeDraw); }

bool DrawRunning() {
  const engine::Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance();
  return panel != nullptr && panel->drawing && OnPrizeScreen();
}

bool IsTapKey(const KeyEvent& key) {
  return key.down && (key.key == engine::KeyCode::Space || key.key == engine::KeyCode::Return);
}

}  // namespace

std::vector<KeyEvent> PrizeDrawKeys(const std::vector<KeyEvent>& keys) {
  if (!DrawRunning()) return keys;
  std::vector<KeyEvent> passed;
  for (const KeyEvent& key : keys) {
    // The releases of space and enter are not taps, so they pass on too.
    if (!IsTapKey(key)) {
      passed.push_back(key);
      continue;
    }
    RunInInputPhase([] {
      // Looked up again, as this runs later and the panel may be gone by then.
      if (engine::Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance(); panel != nullptr) panel->TapBox();
    });
  }
  return passed;
}

std::string PrizeBoxLine() {
  const engine::Ref<PrizeBox> box = PrizeBox::Instance();
  if (box == nullptr || box->boxObject == nullptr || !OnPrizeScreen()) return "";
  // A box scaled to nothing counts as hidden, even though its object exists.
  if (box->boxObject->transform()->localScale().x == 0.0f) return "";
  if (box->tapsLeft > 0) {
    std::string line = "Box: " + std::to_string(box->tapsLeft) + (box->tapsLeft == 1 ? " tap left" : " taps left");
    if (engine::tween::IsTweening(box->shakeTween)) line += ", shaking";
    return line;
  }
  const engine::Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance();
  return panel != nullptr && panel->drawing ? "Box: opening" : "Box: open";
}

std::string PrizeDrawHelpLine() {
  return DrawRunning() ? "space/enter tap the box  (the screen stays until the prize shows)  q quit" : "";
}

}  // namespace app
