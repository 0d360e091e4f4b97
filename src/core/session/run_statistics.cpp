/*
 * Keeps one run's clock readings and counters. Start stamps the scaled game time and zeroes the
 * counters, AddScore adds while the run is running, and Stop stamps the end that Duration measures
 * to. Encounters arrive on their own, through listeners that Start puts on the event bus and that
 * stay there until Unsubscribe.
 */
#include "core/session/run_statistics.h"

#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"

void RunStatistics::Start() {
  startTime = engine::Time::time();
  total = 0;
  coinCount = 0;
  encounters = 0;
  Subscribe();
}

void RunStatistics::Stop() {
  const float now = engine::Time::time();
  if (now < startTime)
    engine::Debug::LogError("RunStatistics: the run stopped at " + std::to_string(now) + ", before it started at " +
                            std::to_string(startTime));
  endTime = now;
}

void RunStatistics::AddScore(int amount) {
  if (!IsRunning()) {
    engine::Debug::LogWarning("RunStatistics: score added while no run is running was dropped");
    return;
  }
  total += amount;
}

float RunStatistics::Duration() const {
  // Started at 12 and still running at 20 gives 8; once stopped at 30 it gives 18, however late it
  // is asked.
  if (startTime > 0 && endTime < 0) return engine::Time::time() - startTime;
  if (startTime > 0 && endTime > 0) return endTime - startTime;
  return 0.0f;
}

GameEventCallback RunStatistics::EncounterCallback() {
  // shared_from_this needs a shared_ptr that already owns the record; without one it throws
  // std::bad_weak_ptr.
  return GameEventCallback::Bind(engine::Ptr<RunStatistics>(shared_from_this()), &RunStatistics::OnEnemyEncounter);
}

GameEventCallback RunStatistics::PickupCallback() {
  return GameEventCallback::Bind(engine::Ptr<RunStatistics>(shared_from_this()), &RunStatistics::OnPickupCollected);
}

void RunStatistics::Subscribe() {
  if (subscribed_) return;
  auto bus = EventBus::Instance();
  bus->AddListener(GameEventId::EnemyEncounter, EncounterCallback());
  bus->AddListener(GameEventId::PickupCollected, PickupCallback());
  subscribed_ = true;
}

void RunStatistics::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The bus may already be gone with the engine; then nothing listens any more.
  if (!ServiceSingleton<EventBus>::HasInstance()) return;
  auto bus = EventBus::Instance();
  // These callbacks are built anew, not the objects given to AddListener, so removal depends on
  // the bus matching them by target and method.
  bus->RemoveListener(GameEventId::EnemyEncounter, EncounterCallback());
  bus->RemoveListener(GameEventId::PickupCollected, PickupCallback());
}

void RunStatistics::OnEnemyEncounter(GameEvent& /*event*/) { ++encounters; }

// Pickups carry no parameters, and nothing in the run depends on them.
void RunStatistics::OnPickupCollected(GameEvent& /*event*/) {}
