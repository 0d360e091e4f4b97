#include "engine/services/social/social.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/services/main_thread_queue.h"

namespace engine {
namespace {
struct SocialState : EngineSubsystem {
  LocalUser user;
  std::unique_ptr<LocalLeaderboard> leaderboard;
  std::optional<LeaderboardView> shown;
};
SocialState& State() { return Engine::Current().Subsystem<SocialState>(); }

void Answer(std::function<void()> fn) { MainThreadQueue::Current().Post(std::move(fn)); }

std::string AccountName() {
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "";
}
}  // namespace

std::string Social::SanitizedUserName(std::string_view raw) {
  std::string name;
  for (unsigned char c : raw.substr(0, 32))
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-') name.push_back(static_cast<char>(c));
  return name;
}

void LocalUser::Authenticate(std::function<void(bool)> done) {
  SocialState& state = State();
  bool ok = true;
  if (!state.leaderboard) {
    try {
      state.leaderboard = std::make_unique<LocalLeaderboard>(PathCombine(DataFolder::Path(), LocalLeaderboard::kFileName));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Social: the leaderboard is not available: ") + e.what());
      ok = false;
    }
  }
  if (ok) {
    userName_ = Social::SanitizedUserName(AccountName());
    if (userName_.empty()) userName_ = "player";
  }
  authenticated_ = ok;
  Answer([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

LocalUser& Social::localUser() { return State().user; }

void Social::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) {
  SocialState& state = State();
  bool ok = false;
  if (state.user.authenticated() && state.leaderboard) {
    try {
      state.leaderboard->Report(board, state.user.userName(), score);
      ok = true;
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("Social: the score was not stored: ") + e.what());
    }
  }
  Answer([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void Social::LoadAchievements(std::function<void(std::vector<std::string>)> done) {
  Answer([done = std::move(done)] {
    if (done) done({});
  });
}

void Social::LoadScores(const std::string& board, std::function<void(std::vector<LeaderboardScore>)> done) {
  SocialState& state = State();
  std::vector<LeaderboardScore> scores;
  if (state.user.authenticated() && state.leaderboard) {
    try {
      scores = state.leaderboard->Best(board, kShownScores);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("Social: the scores were not read: ") + e.what());
    }
  }
  Answer([done = std::move(done), scores = std::move(scores)] {
    if (done) done(scores);
  });
}

void Social::ShowLeaderboardUI(const std::string& board) {
  SocialState& state = State();
  if (!state.user.authenticated() || !state.leaderboard) return;
  LeaderboardView view{board, state.user.userName(), {}, std::nullopt, 0};
  try {
    view.best = state.leaderboard->Best(board, kShownScores);
    view.ownBest = state.leaderboard->OwnBest(board, view.player);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Social: the leaderboard was not read: ") + e.what());
  }
  if (view.ownBest && view.ownBest->rank <= static_cast<int>(view.best.size())) view.ownRank = view.ownBest->rank;
  state.shown = std::move(view);
}

void Social::CloseLeaderboardUI() { State().shown.reset(); }

const std::optional<LeaderboardView>& Social::ShownLeaderboard() {
  static const std::optional<LeaderboardView> none;
  return Engine::HasCurrent() ? State().shown : none;
}

}  // namespace engine
