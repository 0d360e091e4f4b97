#pragma once
// The player's ad provider: a rewarded video is a full-screen panel that the front end draws for a few
// seconds with its countdown and a skip key. It always has a video ready. The panel runs on the frames'
// unscaled real time, so it never holds the frame loop up; it closes finished when its time is up, or
// skipped on the skip key.
#include <functional>
#include <optional>
#include <string>

#include "engine/services/ad_provider.h"

namespace engine {

class VideoPanelAdProvider : public AdProvider {
 public:
  static constexpr double kDefaultLength = 5.0;

  struct Panel {
    std::string placement;
    double length = 0;
    double elapsed = 0;
    // Whole seconds left, rounded up: 5 at the start of a 5-second video, 1 in its last second.
    int SecondsLeft() const;
  };

  explicit VideoPanelAdProvider(double length = kDefaultLength) : length_(length) {}

  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(ShowResult)> closed) override;
  void Tick(double realDelta) override;
  // The skip key: closes the panel as skipped; false when none shows.
  bool Skip();
  // The panel to draw; none while no video shows.
  const std::optional<Panel>& panel() const { return panel_; }

 private:
  void Close(ShowResult result);

  double length_;
  std::optional<Panel> panel_;
  std::function<void(ShowResult)> closed_;
};

}  // namespace engine
