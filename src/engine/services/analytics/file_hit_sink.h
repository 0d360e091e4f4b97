#pragma once
// Appends hits to a file, one JSON object a line. Past the size limit the file rolls over: it becomes
// "<path>.1" (replacing the older one) and a new file starts, so the two never hold much more than twice
// the limit. The file is never opened through a link: one planted in its place is kept aside.
#include <cstdint>
#include <string>

#include "engine/services/analytics/hit_sink.h"

namespace engine {

class FileHitSink : public HitSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kDefaultLimit = 1u << 20;

  explicit FileHitSink(std::string path, std::uintmax_t limitBytes = kDefaultLimit);
  bool Send(const std::vector<std::string>& hits) override;

 private:
  std::string path_;
  std::uintmax_t limit_;
};

}  // namespace engine
