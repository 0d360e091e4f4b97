#pragma once
// The hits waiting to leave the machine, and the sink they leave by. Hits wait in memory (at most
// kMaxWaiting, the oldest dropped first) until Flush hands them to the sink; a sink that refuses a batch
// leaves it waiting for the next Flush. The sink comes from "analytics-settings.json" in the data folder:
// {"endpoint": "http://host:port/path"} posts each batch there ("maxReplyBytes" bounds the answer read,
// HttpHitSink::kDefaultMaxReplyBytes when absent); without a usable address hits go to the file sink's
// file in the data folder. Per engine, so every test starts with an empty outbox.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/loop/engine.h"
#include "engine/services/analytics/hit_sink.h"

namespace engine {

class AnalyticsOutbox : public EngineSubsystem {
 public:
  static constexpr const char* kSettingsFileName = "analytics-settings.json";
  static constexpr std::size_t kMaxWaiting = 1000;

  // The running engine's outbox; throws InvalidOperationException without one.
  static AnalyticsOutbox& Current();

  void Queue(std::string hit);
  void Flush();
  std::size_t Waiting() const { return waiting_.size(); }

  // The sink, made from the settings on first use.
  HitSink& Sink();
  void SetSink(std::unique_ptr<HitSink> sink) { sink_ = std::move(sink); }

 private:
  static std::unique_ptr<HitSink> SinkFromSettings();

  std::deque<std::string> waiting_;
  std::size_t dropped_ = 0;
  std::unique_ptr<HitSink> sink_;
};

}  // namespace engine
