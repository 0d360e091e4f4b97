#pragma once
// A key as the front ends and the input script report it: its engine key code and whether it went down.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace app {

struct KeyEvent {
  engine::KeyCode key = engine::KeyCode::None;
  bool down = true;
  // Shift was held (the terminal's back-tab): the menu moves backwards.
  bool shift = false;
  bool operator==(const KeyEvent&) const = default;
};

// The script's key names: up down left right space enter escape tab, or one letter a-z (either case).
std::optional<engine::KeyCode> KeyFromName(std::string_view name);
// The lower-case script name of a key KeyFromName accepts; "?" for any other.
std::string KeyName(engine::KeyCode key);

bool IsArrow(engine::KeyCode key);
bool IsLetter(engine::KeyCode key);

}  // namespace app
