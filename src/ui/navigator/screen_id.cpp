/*
 * Turns a screen number into the text that screen views, screen-change events and log lines carry.
 */
#include "ui/navigator/screen_id.h"

std::string ScreenIdName(int screen) {
  // The cast holds for every int, since the enum's underlying type is int. A number without a case
  // leaves the switch and becomes its decimal text, so a new enumerator needs a case here to be
  // reported by name.
  switch (static_cast<ScreenId>(screen)) {
    case ScreenId::Main: return "Main";
    case ScreenId::RunHud: return "RunHud";
    case ScreenId::RunResults: return "RunResults";
    case ScreenId::LevelSets: return "LevelSets";
    case ScreenId::Levels: return "Levels";
    case ScreenId::LevelComplete: return "LevelComplete";
    case ScreenId::Costumes: return "Costumes";
    case ScreenId::PrizeDraw: return "PrizeDraw";
    case ScreenId::FirstRunStart: return "FirstRunStart";
    case ScreenId::FirstRunEnd: return "FirstRunEnd";
    case ScreenId::Pause: return "Pause";
    case ScreenId::BoostOffer: return "BoostOffer";
    case ScreenId::Loading: return "Loading";
    case ScreenId::ReviveOffer: return "ReviveOffer";
    case ScreenId::Continue: return "Continue";
    case ScreenId::Rating: return "Rating";
  }
  return std::to_string(screen);
}
