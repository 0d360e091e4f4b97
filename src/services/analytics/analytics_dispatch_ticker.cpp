/*
 * Drains the tracker's waiting hits on a repeating timer; a tick that finds no tracker does
 * nothing.
 */
#include "services/analytics/analytics_dispatch_ticker.h"

#include "services/analytics/analytics_tracker.h"

void AnalyticsDispatchTicker::Start() { InvokeRepeating(&AnalyticsDispatchTicker::Dispatch, kFirstDelay, kInterval); }

void AnalyticsDispatchTicker::Dispatch() {
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr) tracker->DispatchHits();
}
