/*
 * Holds a number to its limits both when stored and when read, since the public limits may change
 * in between.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  // The limits may be given in either order, so 10 and 0 clamp like 0 and 10.
  const float lo = Mathf::Min(minValue, maxValue);
  const float hi = Mathf::Max(minValue, maxValue);
  float c = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) c = Mathf::Round(c);
  return c;
}

// Both sides are compared after clamping: with limits 0 and 1, setting 5 while at 1 fires nothing.
void Slider::set_value(float v) {
  const float next = Clamp(v);
  const float before = value();
  value_ = next;
  if (next != before) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue, maxValue, v)); }

}  // namespace engine
