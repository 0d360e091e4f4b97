/*
 * Turns tier and cell codes into text. The results are string literals, so callers may keep the
 * pointers and must not free them.
 */
#include "core/events/cell_code.h"
#include "core/events/tier_kind.h"

const char* TierKindName(TierKind kind) {
  switch (kind) {
    case TierKind::Tier0: return "Tier0";
    case TierKind::Tier1: return "Tier1";
    case TierKind::Tier2: return "Tier2";
    case TierKind::Tier3: return "Tier3";
  }
  // Reached by a number cast to the enumeration without a matching name, such as 7.
  return "TierUnknown";
}

const char* CellCodeName(CellCode code) {
  switch (code) {
    case CellCode::StartGate: return "StartGate";
    case CellCode::NoFloor: return "NoFloor";
    case CellCode::Blocked: return "Blocked";
    case CellCode::Open: return "Open";
    case CellCode::KindOne: return "KindOne";
    case CellCode::KindTwo: return "KindTwo";
    case CellCode::KindThree: return "KindThree";
  }
  // Likewise for cell codes outside -3 to 3.
  return "Unknown";
}
