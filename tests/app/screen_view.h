#pragma once
// The active screen's texts and buttons, as the terminal gets them, for the authored-scene tests.
#include <string>
#include <vector>

#include "app/menu_driver.h"
#include "app/view_builder.h"

namespace screen_view {

inline app::ViewModel View() {
  app::MenuDriver menu;
  menu.SetButtons(app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()));
  return app::BuildView({13, 20}, menu);
}

inline std::vector<std::string> MenuLabels() {
  std::vector<std::string> out;
  for (const app::MenuItem& item : View().menu) out.push_back(item.label);
  return out;
}

}  // namespace screen_view
