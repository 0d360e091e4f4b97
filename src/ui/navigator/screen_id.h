#pragma once
// The screen numbers: the panel of screen n is entry n of the navigator's panel list, and the enumerator
// name is what a screen view reports.
#include <string>

enum class ScreenId : int {
  Main = 0,
  RunHud = 1,
  RunResults = 2,
  LevelSets = 3,
  Levels = 4,
  LevelComplete = 5,
  Costumes = 6,
  PrizeDraw = 7,
  FirstRunStart = 8,
  FirstRunEnd = 9,
  Pause = 10,
  BoostOffer = 11,
  Loading = 12,
  ReviveOffer = 13,
  Continue = 14,
  Rating = 15,
};

// The enumerator name; a number outside the table as its decimal text ("-1" for no screen).
std::string ScreenIdName(int screen);
inline std::string ScreenIdName(ScreenId screen) { return ScreenIdName(static_cast<int>(screen)); }
