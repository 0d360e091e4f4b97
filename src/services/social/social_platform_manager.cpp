#include "services/social/social_platform_manager.h"

#include "engine/loop/engine.h"

namespace {
struct SocialState : engine::EngineSubsystem {
  bool authenticated = false;
  std::vector<ScoreReport> reports;
};
SocialState& State() { return engine::Engine::Current().Subsystem<SocialState>(); }
}  // namespace

bool SocialPlatformManager::IsAuthenticated() { return engine::Engine::HasCurrent() && State().authenticated; }
void SocialPlatformManager::SetAuthenticated(bool value) { State().authenticated = value; }
void SocialPlatformManager::ReportScore(long long score, const std::string& board, std::function<void(bool)> done) {
  State().reports.push_back({score, board, std::move(done)});
}
std::vector<ScoreReport>& SocialPlatformManager::PendingReports() { return State().reports; }
