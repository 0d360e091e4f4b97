/*
 * Stamps hits with time, session and id, keeps them in memory as JSON text, and hands them over in
 * batches. Queue adds to the back of the waiting hits; Flush offers the sink a copy of them all
 * and clears them only when the sink accepts. The sink is chosen from the settings file the first
 * time it is needed, with the file sink as the fallback for every setting that cannot be used.
 */
#include "engine/services/analytics/analytics_outbox.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/clr/entropy.h"
#include "engine/clr/log.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "engine/services/analytics/file_hit_sink.h"
#include "engine/services/analytics/http_hit_sink.h"

namespace engine {

namespace {
// 128 bits from the system's entropy, never the game's Random: that one is seeded, so two replays of one
// seed would share a session.
std::string NewSessionId() { return EntropyHex(16); }
}  // namespace

AnalyticsOutbox::AnalyticsOutbox() : session_(NewSessionId()) {}

AnalyticsOutbox& AnalyticsOutbox::Current() { return Engine::Current().Subsystem<AnalyticsOutbox>(); }

void AnalyticsOutbox::Queue(std::string hit, DateTime madeAt) {
  json::Value line;
  try {
    line = json::Parse(hit);
  } catch (const std::exception&) {
  }
  // A failed parse leaves the value as it was built, not an object, so bad text and valid JSON of
  // another kind both end here.
  if (!line.is_object()) {
    Debug::LogWarning("AnalyticsOutbox: a hit that is not a JSON object is dropped");
    return;
  }
  line["time"] = madeAt.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'");
  line["session"] = session_;
  // The number goes up before use, so the first hit of a session ends in "-1".
  line["id"] = session_ + "-" + std::to_string(++sequence_);
  waiting_.push_back(json::Dump(line));
  if (waiting_.size() > kMaxWaiting) {
    waiting_.pop_front();
    // Counting from zero keeps this to one warning for a run of drops; a Flush the sink accepts
    // resets the count and lets the next overflow log again.
    if (dropped_++ == 0) Debug::LogWarning("AnalyticsOutbox: too many hits waiting; the oldest are dropped");
  }
}

void AnalyticsOutbox::Flush() {
  const std::vector<std::string> batch(waiting_.begin(), waiting_.end());
  // An empty batch is sent as well, because a sink with hits of its own to retry only gets its
  // chance inside Send.
  if (Sink().Send(batch)) {
    waiting_.clear();
    dropped_ = 0;
  }
}

HitSink& AnalyticsOutbox::Sink() {
  // A sink given through SetSink before this point means the settings are never read.
  if (!sink_) sink_ = SinkFromSettings();
  return *sink_;
}

std::unique_ptr<HitSink> AnalyticsOutbox::SinkFromSettings() {
  const std::string folder = DataFolder::Path();
  const std::string settingsPath = PathCombine(folder, kSettingsFileName);
  try {
    if (const auto text = ReadFileBytes(settingsPath)) {
      const json::Value settings = json::Parse(*text);
      const json::Value* endpoint = settings.is_object() && settings.contains("endpoint") ? &settings["endpoint"] : nullptr;
      if (endpoint && endpoint->is_string() && HttpHitSink::IsAddress(endpoint->get<std::string>())) {
        // Only the scheme and host reach the log: a path may carry a key.
        const std::string address = endpoint->get<std::string>();
        Debug::Log("AnalyticsOutbox: hits are posted to " + address.substr(0, address.find('/', address.find("//") + 2)));
        std::size_t maxReplyBytes = HttpHitSink::kDefaultMaxReplyBytes;
        // A zero, negative, fractional or non-numeric value is passed over and the default stays.
        if (settings.contains("maxReplyBytes") && settings["maxReplyBytes"].is_number_unsigned() &&
            settings["maxReplyBytes"].get<std::uint64_t>() > 0)
          maxReplyBytes = static_cast<std::size_t>(settings["maxReplyBytes"].get<std::uint64_t>());
        return std::make_unique<HttpHitSink>(address, 5, maxReplyBytes);
      }
      if (endpoint) Debug::LogWarning("AnalyticsOutbox: " + settingsPath + " names no http or https endpoint; hits go to a file");
    }
  } catch (const std::exception& e) {
    Debug::LogWarning("AnalyticsOutbox: " + settingsPath + " is not read (" + e.what() + "); hits go to a file");
  }
  return std::make_unique<FileHitSink>(PathCombine(folder, FileHitSink::kFileName));
}

}  // namespace engine
