#pragma once
// A detection cell shown only over cells of code 2, where hiding in a hide spot does not protect.
#include "entities/detection/detection_cell.h"

class PermissiveDetectionCell : public DetectionCell {
  ENGINE_OBJECT(PermissiveDetectionCell, DetectionCell)

 public:
  void TestPlayer() override;
  bool IsBlocked(int code, float ground) override;
};
