#include "engine/services/scripted_ad_provider.h"

#include <utility>

namespace engine {

std::optional<ScriptedAdProvider> ScriptedAdProvider::FromMode(const std::string& mode) {
  ScriptedAdProvider p;
  p.ready = mode != "none";
  if (mode == "ready") p.outcome = ShowResult::Finished;
  else if (mode == "skip") p.outcome = ShowResult::Skipped;
  else if (mode == "fail") p.outcome = ShowResult::Failed;
  else if (mode != "none") return std::nullopt;
  return p;
}

bool ScriptedAdProvider::IsReady(const std::string&) { return ready; }

void ScriptedAdProvider::Show(const std::string& placement, std::function<void(ShowResult)> closed) {
  shown.push_back(placement);
  held_ = std::move(closed);
  if (outcome) Close(outcome.value());
}

bool ScriptedAdProvider::Close(ShowResult result) {
  if (!held_) return false;
  auto closed = std::move(held_);
  held_ = nullptr;
  closed(result);
  return true;
}

}  // namespace engine
