/*
 * Forces both colours' alpha to 1, leaving red, green and blue unchanged.
 */
#include "progression/collection/tinted_wearable_item.h"

void TintedWearableItem::MakeOpaque() {
  buttonColor.a = 1.0f;
  particleColor.a = 1.0f;
}
