#pragma once
// The ad provider of tests and replays: it has a video ready when told, and a shown video closes with
// the outcome it is given at once, or stays open until Close when it has none.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_provider.h"

namespace engine {

class ScriptedAdProvider : public AdProvider {
 public:
  bool ready = false;
  std::optional<ShowResult> outcome = ShowResult::Finished;
  // The placements shown, oldest first.
  std::vector<std::string> shown;

  // "ready" (a video ready, watched to the end), "none" (no video), "skip" or "fail" (a video ready,
  // skipped or failing); nullopt for any other text.
  static std::optional<ScriptedAdProvider> FromMode(const std::string& mode);
  static const char* Modes() { return "ready, none, skip or fail"; }

  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(ShowResult)> closed) override;
  // Closes the video held open; false when none is.
  bool Close(ShowResult result);
  bool holding() const { return static_cast<bool>(held_); }

 private:
  std::function<void(ShowResult)> held_;
};

}  // namespace engine
