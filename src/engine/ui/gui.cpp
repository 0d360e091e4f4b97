/*
 * Collects labels in one list shared by the whole program; BeginPass empties it, which invalidates
 * references to entries taken earlier.
 */
#include "engine/ui/gui.h"

namespace engine {
namespace {

std::vector<GuiLabel>& Drawn() {
  static std::vector<GuiLabel> labels;
  return labels;
}

}  // namespace

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  Drawn().push_back({position, text, style});
}

const std::vector<GuiLabel>& GUI::Labels() { return Drawn(); }

void GUI::BeginPass() { Drawn().clear(); }

}  // namespace engine
