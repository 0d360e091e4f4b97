#include "engine/services/video_panel_ad_provider.h"

#include <cmath>
#include <utility>

namespace engine {

int VideoPanelAdProvider::Panel::SecondsLeft() const {
  const double left = length - elapsed;
  return left > 0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

bool VideoPanelAdProvider::IsReady(const std::string&) { return true; }

void VideoPanelAdProvider::Show(const std::string& placement, std::function<void(ShowResult)> closed) {
  panel_ = Panel{placement, length_, 0.0};
  closed_ = std::move(closed);
}

void VideoPanelAdProvider::Tick(double realDelta) {
  if (!panel_) return;
  panel_->elapsed += realDelta;
  if (panel_->elapsed >= panel_->length) Close(ShowResult::Finished);
}

bool VideoPanelAdProvider::Skip() {
  if (!panel_) return false;
  Close(ShowResult::Skipped);
  return true;
}

void VideoPanelAdProvider::Close(ShowResult result) {
  panel_.reset();
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(result);
}

}  // namespace engine
