#pragma once
// A detection cell that never catches: it only tells its partner whether to be passed over. Its zone
// lists it among the leading cells, so the partner's evaluation sees the new value.
#include "engine/object/reflect.h"
#include "entities/detection/detection_cell.h"

class FixedDetectionCell : public DetectionCell {
  ENGINE_OBJECT(FixedDetectionCell, DetectionCell)

 public:
  // The cell whose forceSkip this one drives.
  engine::Ref<DetectionCell> partner;

  // Shows itself or not, and sets the partner's forceSkip; no children, no player test.
  void Evaluate(float height) override;
  bool IsBlocked(int code, float ground) override;
  void TestPlayer() override {}

  static void Describe(engine::TypeBuilder<FixedDetectionCell>& t) {
    t.Field("partner", &FixedDetectionCell::partner);
  }

 private:
  void SetPartnerSkip(bool skip);
};
