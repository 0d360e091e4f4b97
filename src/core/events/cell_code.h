#pragma once
// What a track cell holds, as the movers read it. The same enumeration types a character's current action.
#include <string>

#include "engine/clr/boxed.h"

enum class CellCode : int {
  StartGate = -3,
  NoFloor = -2,
  Blocked = -1,
  Open = 0,
  KindOne = 1,
  KindTwo = 2,
  KindThree = 3,
};

const char* CellCodeName(CellCode code);

template <>
struct engine::BoxName<CellCode> {
  static std::string Get() { return "CellCodes"; }
};
