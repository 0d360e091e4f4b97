#pragma once
// Turns keys into what the game receives. The player reads a finger on the screen (touch is the pointer),
// so keys become pointer gestures, and every key is also passed on as itself for code that reads keys:
//   arrow          a press at the press point, moved the next frame by the arrow's swipe offset (a swipe:
//                  one step at once); held, the finger stays down and the game repeats the step after
//                  each finished move; released, the finger lifts. A new arrow ends the previous press.
//   space          a press that does not move: released soon it is a tap (a step forward); held over the
//                  game's charge time it charges, and its release dashes forward.
//   arrow in space the finger moves from the press point by the arrow's offset: while charging it aims
//                  the dash, and the press ends (the dash) when both are up.
//   up/down        on a screen where the game reads no swipes, move the menu instead (no finger);
//   left/right     there, step a carousel on the screen one stop back or on.
//   tab, enter     move through and press the menu's buttons; escape pauses; p uses the held power-up (as
//                  a tap on the HUD's power-up icon); q quits.
//   shifted arrow  left shift goes down with it and stays held until a key without shift goes down (a
//                  terminal reports no shift of its own), so the developer cell cursor stays where
//                  shifted arrows moved it; a shifted arrow is no gesture. A capital letter does the same
//                  and still acts as its letter.
// The pointer changes at most once a frame, so a press, its move and its release each get a frame of
// their own, as a finger's would: nothing a key does is lost by arriving in the same frame.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/key_event.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace app {

enum class AppAction { MenuNext, MenuPrevious, MenuPress, Pause, UsePowerUp, Quit, CarouselBack, CarouselForward };

struct MappedFrame {
  // To latch this frame, in order.
  std::vector<engine::InputEvent> events;
  std::vector<AppAction> actions;
};

class InputMapper {
 public:
  // Screen pixels between the press point and the moved finger: far beyond the game's swipe thresholds.
  static constexpr float kSwipeLength = 40.0f;
  using PressPointFn = std::function<engine::Vector2()>;

  // `pressPoint` answers where a new press lands (somewhere no button is).
  explicit InputMapper(PressPointFn pressPoint);

  // The offset of a swipe the game classifies as the arrow's direction: along its forward axis
  // (0.5, 0.8) for up, its side axis (-1, 0.2) for left, and their opposites.
  static engine::Vector2 SwipeOffset(engine::KeyCode arrow);

  // One frame: the keys that went down or up since the last frame, in order, and whether the game reads
  // swipes on the current screen.
  MappedFrame Frame(const std::vector<KeyEvent>& keys, bool swipesLive);

  bool pressActive() const { return press_.has_value(); }
  bool pointerPending() const { return !pointer_.empty(); }

 private:
  struct Press {
    engine::Vector2 origin;
    engine::Vector2 position;
    bool space = false;
    std::optional<engine::KeyCode> arrow;
  };
  // Handles an arrow or letter typed with shift (and its release); false for any other key.
  bool Shifted(const KeyEvent& key, MappedFrame& out);
  void Down(const KeyEvent& key, bool swipesLive, MappedFrame& out);
  void Up(const KeyEvent& key);
  void BeginPress();
  void EndPress();
  void MoveTo(engine::Vector2 position);

  PressPointFn pressPoint_;
  std::optional<Press> press_;
  // Arrows taken by the menu: their release is not a gesture.
  std::vector<engine::KeyCode> menuArrows_;
  std::deque<engine::InputEvent> pointer_;
  // Keys down with shift, whose release is theirs alone; and whether left shift is held for them.
  std::vector<engine::KeyCode> shifted_;
  bool shiftHeld_ = false;
};

}  // namespace app
