#include "entities/detection/fixed_detection_cell.h"

#include <cmath>

#include "engine/clr/log.h"

void FixedDetectionCell::Evaluate(float height) {
  const int code = ReadGround(height);
  if (IsBlocked(code, groundHeight)) {
    SetPartnerSkip(true);
    if (logDetails) engine::Debug::Log(Name() + ": blocked, partner passed over");
    // The indicator is left as it was.
    active = false;
    return;
  }
  if (logDetails) engine::Debug::Log(Name() + ": shown on ground " + std::to_string(groundHeight));
  ShowOnGround();
  SetPartnerSkip(false);
}

bool FixedDetectionCell::IsBlocked(int code, float ground) {
  if (logDetails)
    engine::Debug::Log(Name() + ": cell " + std::to_string(cellX) + ", " + std::to_string(cellZ) + " code " +
                       std::to_string(code) + " ground " + std::to_string(ground) + " active " +
                       (active ? "true" : "false"));
  if (code == -2 || code == 1 || code == 3) return true;
  return std::fabs(zoneHeight - ground) > maxHeightGap;
}

void FixedDetectionCell::SetPartnerSkip(bool skip) {
  // A fixed cell without a partner is a scene error; it is reported rather than breaking the zone's pass.
  if (partner == nullptr) {
    engine::Debug::LogError(Name() + ": fixed detection cell has no partner");
    return;
  }
  partner->forceSkip = skip;
}
