#pragma once
// The active screen's buttons as a keyboard menu. The cursor is the front end's own (selecting a UI element
// in the event system would stop the player's swipes); a press selects the button in the event system and
// clicks it in the frame's input phase, where a pointer release over it would, so the game cannot tell the
// two apart. The selection then stays until the next press on nothing clears it, as after a click.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace app {

class MenuDriver {
 public:
  // The buttons on offer this frame, in order. The cursor stays on the same button while it is offered,
  // and goes to the first one otherwise.
  void SetButtons(std::vector<engine::Ref<engine::Button>> buttons);
  void Next();
  void Previous();
  // Queues the click of the button under the cursor for the next frame's input phase; false with none.
  bool Press();
  // Puts the cursor on `button` when it is on offer.
  void Focus(const engine::Ref<engine::Button>& button);

  int cursor() const { return cursor_; }
  const std::vector<engine::Ref<engine::Button>>& buttons() const { return buttons_; }
  // The button's label: the shown texts under it in order, else its object's name.
  static std::string Label(const engine::Ref<engine::Button>& button);

  // The active buttons of the loaded scenes in creation order; with `roots`, only those under them.
  static std::vector<engine::Ref<engine::Button>> ActiveButtons(
      const std::optional<std::vector<engine::Ref<engine::GameObject>>>& roots = std::nullopt);

  // Selects and clicks now, as the queued press does: the input phase calls it; tests may too.
  static void Click(const engine::Ref<engine::Button>& button);

 private:
  std::vector<engine::Ref<engine::Button>> buttons_;
  int cursor_ = 0;
};

}  // namespace app
