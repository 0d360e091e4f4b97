#pragma once
// Immediate-mode labels drawn from OnGUI. Nothing is laid out: each pass's labels are kept, in drawing
// order, for the front end to show. The engine starts a new pass before the frame's OnGUI calls, so
// between passes Labels() holds the last frame's.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/text.h"

namespace engine {

struct GUIStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;
  Color textColor = Color::white();
};

struct GuiLabel {
  Rect position;
  std::string text;
  GUIStyle style;
};

class GUI {
 public:
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
  static const std::vector<GuiLabel>& Labels();
  // Called by the engine before each OnGUI pass; also clears between tests.
  static void BeginPass();
};

}  // namespace engine
