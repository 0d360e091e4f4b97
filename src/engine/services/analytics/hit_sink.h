#pragma once
// Where dispatched analytics hits go: each hit is one JSON object, as text.
#include <string>
#include <vector>

namespace engine {

class HitSink {
 public:
  virtual ~HitSink() = default;
  // Takes the batch (possibly empty: a chance to retry what failed before); false when it was not taken
  // and the caller keeps it for the next dispatch.
  virtual bool Send(const std::vector<std::string>& hits) = 0;
};

}  // namespace engine
