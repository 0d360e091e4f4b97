/*
 * Keys leave by two routes: as key events and actions in the frame they arrive, and as pointer
 * events through a queue that gives up one a frame. Frame offers each key to Shifted first, then
 * to Down or Up, which open, move and close the single press. Those steps only append to the
 * queue, so the press recorded here can be ahead of what the game has seen. Frame must keep being
 * called without new keys for the queue to drain.
 */
#include "app/input_mapper.h"

#include <algorithm>

namespace app {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;

InputMapper::InputMapper(PressPointFn pressPoint) : pressPoint_(std::move(pressPoint)) {}

// With a length of 40, up is about (21.2, 33.9) and left about (-39.2, 7.8). Any key but an arrow
// gives zero.
Vector2 InputMapper::SwipeOffset(KeyCode arrow) {
  const Vector2 forward = Vector2(0.5f, 0.8f).normalized() * kSwipeLength;
  const Vector2 side = Vector2(-1.0f, 0.2f).normalized() * kSwipeLength;
  switch (arrow) {
    case KeyCode::UpArrow: return forward;
    case KeyCode::DownArrow: return forward * -1.0f;
    case KeyCode::LeftArrow: return side;
    case KeyCode::RightArrow: return side * -1.0f;
    default: return Vector2();
  }
}

MappedFrame InputMapper::Frame(const std::vector<KeyEvent>& keys, bool swipesLive) {
  MappedFrame out;
  for (const KeyEvent& key : keys) {
    if (key.key == KeyCode::None) continue;
    // A key taken here goes no further. One that is not taken may still have put the left shift's
    // release ahead of its own event.
    if (Shifted(key, out)) continue;
    out.events.push_back({key.down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key.key, 0, {}});
    if (key.down) Down(key, swipesLive, out);
    else Up(key);
  }
  // Space down and up in one frame queue two events: the down leaves now, the up in the next
  // frame.
  if (!pointer_.empty()) {
    out.events.push_back(pointer_.front());
    pointer_.pop_front();
  }
  return out;
}

bool InputMapper::Shifted(const KeyEvent& key, MappedFrame& out) {
  auto pressed = std::find(shifted_.begin(), shifted_.end(), key.key);
  if (key.down && key.shift && (IsArrow(key.key) || IsLetter(key.key))) {
    if (!shiftHeld_) out.events.push_back({InputEvent::Kind::KeyDown, KeyCode::LeftShift, 0, {}});
    shiftHeld_ = true;
    // A repeated down adds no second entry, so one release clears the key.
    if (pressed == shifted_.end()) shifted_.push_back(key.key);
    out.events.push_back({InputEvent::Kind::KeyDown, key.key, 0, {}});
    // A shifted arrow is no gesture; a capital still acts as its letter.
    if (!IsArrow(key.key)) Down(key, false, out);
    return true;
  }
  // Matched by the remembered key, not by key.shift, so the release is caught even if shift was
  // let go first, and it never reaches Up.
  if (!key.down && pressed != shifted_.end()) {
    shifted_.erase(pressed);
    out.events.push_back({InputEvent::Kind::KeyUp, key.key, 0, {}});
    return true;
  }
  if (key.down && shiftHeld_) {
    out.events.push_back({InputEvent::Kind::KeyUp, KeyCode::LeftShift, 0, {}});
    shiftHeld_ = false;
  }
  return false;
}

void InputMapper::Down(const KeyEvent& key, bool swipesLive, MappedFrame& out) {
  switch (key.key) {
    case KeyCode::Tab:
      out.actions.push_back(key.shift ? AppAction::MenuPrevious : AppAction::MenuNext);
      return;
    case KeyCode::Return:
      out.actions.push_back(AppAction::MenuPress);
      return;
    case KeyCode::Escape:
      out.actions.push_back(AppAction::Pause);
      return;
    case KeyCode::P:
      out.actions.push_back(AppAction::UsePowerUp);
      return;
    case KeyCode::Q:
      out.actions.push_back(AppAction::Quit);
      return;
    case KeyCode::Space:
      // A repeated down while space is held must not start a second press.
      if (press_ && press_->space) return;
      if (press_) EndPress();
      BeginPress();
      press_->space = true;
      return;
    default:
      break;
  }
  if (!IsArrow(key.key)) return;
  // With a finger already down an arrow is still a gesture, even where swipes are not read.
  if (!press_ && !swipesLive) {
    if (key.key == KeyCode::UpArrow) out.actions.push_back(AppAction::MenuPrevious);
    if (key.key == KeyCode::DownArrow) out.actions.push_back(AppAction::MenuNext);
    if (key.key == KeyCode::LeftArrow) out.actions.push_back(AppAction::CarouselBack);
    if (key.key == KeyCode::RightArrow) out.actions.push_back(AppAction::CarouselForward);
    // Remembered so that Up swallows the release, even if a press has begun in between.
    menuArrows_.push_back(key.key);
    return;
  }
  if (press_ && press_->space) {
    // Aiming: the game classifies the finger from the press point, so the offset is from there.
    press_->arrow = key.key;
    MoveTo(press_->origin + SwipeOffset(key.key));
    return;
  }
  // The old press is lifted before the new one starts, so the queue gains an up, a down and a
  // move, spread over three frames.
  if (press_) EndPress();
  BeginPress();
  press_->arrow = key.key;
  MoveTo(press_->origin + SwipeOffset(key.key));
}

void InputMapper::Up(const KeyEvent& key) {
  if (auto it = std::find(menuArrows_.begin(), menuArrows_.end(), key.key); it != menuArrows_.end()) {
    menuArrows_.erase(it);
    return;
  }
  if (!press_) return;
  // The release of an arrow that a newer one replaced matches nothing and is ignored: left, then
  // right, then left up keeps right's press.
  if (key.key == KeyCode::Space) press_->space = false;
  else if (press_->arrow == key.key) press_->arrow.reset();
  else return;
  // Space down, arrow down, space up leaves the finger down until the arrow is up too.
  if (!press_->space && !press_->arrow) EndPress();
}

// The press point is asked for anew at each press; without a function it is the zero vector.
void InputMapper::BeginPress() {
  const Vector2 origin = pressPoint_ ? pressPoint_() : Vector2();
  press_ = Press{origin, origin, false, std::nullopt};
  pointer_.push_back({InputEvent::Kind::PointerDown, KeyCode::None, 0, origin});
}

// The finger lifts where it last moved to, not at the origin. The press is cleared at once, though
// its events may still be waiting in the queue.
void InputMapper::EndPress() {
  if (!press_) return;
  pointer_.push_back({InputEvent::Kind::PointerUp, KeyCode::None, 0, press_->position});
  press_.reset();
}

// Needs an open press.
void InputMapper::MoveTo(Vector2 position) {
  press_->position = position;
  pointer_.push_back({InputEvent::Kind::PointerMove, KeyCode::None, 0, position});
}

}  // namespace app
