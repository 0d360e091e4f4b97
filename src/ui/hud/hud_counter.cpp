/*
 * Subscribes in Start to the event the subclass names and answers it with a pop, which writes the
 * subclass's current value into the label. Start also pops once, so the label is filled before the
 * first event.
 */
#include "ui/hud/hud_counter.h"

#include <string>

#include "core/events/event_bus.h"
#include "ui/hud/hud_motion.h"

namespace {
constexpr float kPeak = 1.2f;
constexpr float kHalf = 0.1f;
}  // namespace

void HudCounter::Start() {
  EventBus::Instance()->AddListener(CounterEvent(), GameEventCallback::Bind(this, &HudCounter::OnCounterEvent));
  Pop();
}

void HudCounter::OnDestroy() {
  // A bus already gone (the game shutting down) holds nothing to remove, and must not be made again.
  if (ServiceSingleton<EventBus>::HasInstance())
    EventBus::Instance()->RemoveListener(CounterEvent(), GameEventCallback::Bind(this, &HudCounter::OnCounterEvent));
}

engine::Vector3 HudCounter::GetTargetWorldPoint() {
  if (!hasCachedTarget) {
    cachedTarget = hud_motion::RectCentreWorld(transform());
    hasCachedTarget = true;
  }
  return cachedTarget;
}

void HudCounter::OnCounterEvent(GameEvent&) { Pop(); }

void HudCounter::Pop() {
  engine::Ref<HudCounter> self(this);
  // The value is read at the peak, 0.1 s after the event, so when two events come close together
  // both pops write the newer value.
  hud_motion::PopThroughPeak(gameObject(), kPeak, kHalf, self, [self] {
    if (self->label != nullptr) self->label->text = std::to_string(self->CurrentValue());
  });
}
