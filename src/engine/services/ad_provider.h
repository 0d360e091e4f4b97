#pragma once
// What stands behind the ad module: a source of rewarded videos. The player's provider draws its video as
// a panel of the front end; the scripted one answers as a test or a replay tells it.
#include <functional>
#include <string>

namespace engine {

// The ad module's show result.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual bool IsReady(const std::string& placement) = 0;
  // Starts a video and returns at once; `closed` runs exactly once, when the video has closed (inside
  // this call or on a later frame's Tick).
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> closed) = 0;
  // Every frame, with the frame's unscaled real seconds.
  virtual void Tick(double /*realDelta*/) {}
};

}  // namespace engine
