#pragma once
// The hits waiting to leave the machine, and the sink they leave by. Hits wait in memory (at most
// kMaxWaiting, the oldest dropped first) until Flush hands them to the sink; a sink that refuses a batch
// leaves it waiting for the next Flush. The sink comes from "analytics-settings.json" in the data folder:
// {"endpoint": "http://host:port/path"} posts each batch there ("maxReplyBytes" bounds the answer read,
// HttpHitSink::kDefaultMaxReplyBytes when absent); without a usable address hits go to the file sink's
// file in the data folder. Each hit, a JSON object, leaves stamped with "time" (when it was made, UTC,
// ISO 8601 to the millisecond), "session" (random, new with each outbox, so each launch) and "id" (the
// session and a sequence number), so a collector can order hits and drop one that came twice. Per engine,
// so every test starts with an empty outbox.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/clr/date_time.h"
#include "engine/loop/engine.h"
#include "engine/services/analytics/hit_sink.h"

namespace engine {

class AnalyticsOutbox : public EngineSubsystem {
 public:
  static constexpr const char* kSettingsFileName = "analytics-settings.json";
  static constexpr std::size_t kMaxWaiting = 1000;

  // The running engine's outbox; throws InvalidOperationException without one.
  static AnalyticsOutbox& Current();

  AnalyticsOutbox();

  // `madeAt` is UTC. A hit that is not a JSON object is logged and dropped: it could carry no stamp.
  void Queue(std::string hit) { Queue(std::move(hit), DateTime::UtcNow()); }
  void Queue(std::string hit, DateTime madeAt);
  void Flush();
  const std::string& SessionId() const { return session_; }
  std::size_t Waiting() const { return waiting_.size(); }

  // The sink, made from the settings on first use.
  HitSink& Sink();
  void SetSink(std::unique_ptr<HitSink> sink) { sink_ = std::move(sink); }

 private:
  static std::unique_ptr<HitSink> SinkFromSettings();

  std::string session_;
  std::uint64_t sequence_ = 0;
  std::deque<std::string> waiting_;
  std::size_t dropped_ = 0;
  std::unique_ptr<HitSink> sink_;
};

}  // namespace engine
