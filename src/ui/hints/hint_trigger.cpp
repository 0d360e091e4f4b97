/*
 * Passes the player's entry into a zone on to the hint overlay, with the static lastKind shared
 * between triggers to drop repeats.
 */
#include "ui/hints/hint_trigger.h"

#include "engine/clr/log.h"
#include "ui/hints/gesture_hint_overlay.h"
#include "world/tags.h"

void HintTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other == nullptr || !other->CompareTag(Tags::Player)) return;
  // Kind -1 is not counted as a repeat, so a zone without a hand acts on each entry.
  if (lastKind != -1 && lastKind == hintKind) return;
  lastKind = hintKind;
  engine::Ref<GestureHintOverlay> overlay = GestureHintOverlay::Instance();
  if (overlay == nullptr) {
    engine::Debug::LogError("HintTrigger: no gesture hint overlay in the scene");
    return;
  }
  overlay->HideMessage();
  if (hintKind != -1) overlay->Show(hintKind);
  if (!message.empty()) overlay->ShowMessage(message, nullptr, flagged, 0.0f);
}
