#include "app/null_front_end.h"

namespace app {

std::vector<KeyEvent> NullFrontEnd::PollInput(double now) {
  // A frame's clock is a sum of 1/60s; the tolerance keeps an event at 1.0 s in frame 60.
  constexpr double kTolerance = 1e-9;
  std::vector<KeyEvent> out;
  while (next_ < script_.size() && script_.at(next_).time <= now + kTolerance) out.push_back(script_.at(next_++).key);
  return out;
}

}  // namespace app
