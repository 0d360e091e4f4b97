/*
 * Translates between script names and engine key codes, and sorts codes into arrows and letters
 * for the input code. Letters are converted by arithmetic, which relies on KeyCode numbering A to
 * Z without gaps.
 */
#include "app/key_event.h"

namespace app {

using engine::KeyCode;

// Whole names must be lower case: U is the letter u, but Up is unknown.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name == "up") return KeyCode::UpArrow;
  if (name == "down") return KeyCode::DownArrow;
  if (name == "left") return KeyCode::LeftArrow;
  if (name == "right") return KeyCode::RightArrow;
  if (name == "space") return KeyCode::Space;
  if (name == "enter") return KeyCode::Return;
  if (name == "escape") return KeyCode::Escape;
  if (name == "tab") return KeyCode::Tab;
  if (name.size() == 1) {
    char c = name.front();
    // Both C and c become the code two after A; the case is not kept, so a capital does not imply
    // shift.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
  }
  return std::nullopt;
}

std::string KeyName(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow: return "up";
    case KeyCode::DownArrow: return "down";
    case KeyCode::LeftArrow: return "left";
    case KeyCode::RightArrow: return "right";
    case KeyCode::Space: return "space";
    case KeyCode::Return: return "enter";
    case KeyCode::Escape: return "escape";
    case KeyCode::Tab: return "tab";
    default: break;
  }
  // The reverse step: the code two after A gives c.
  if (IsLetter(key)) return std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(KeyCode::A))));
  return "?";
}

bool IsArrow(KeyCode key) {
  return key == KeyCode::UpArrow || key == KeyCode::DownArrow || key == KeyCode::LeftArrow ||
         key == KeyCode::RightArrow;
}

bool IsLetter(KeyCode key) {
  const int k = static_cast<int>(key);
  return k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z);
}

}  // namespace app
