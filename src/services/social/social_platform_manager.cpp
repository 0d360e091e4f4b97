#include "services/social/social_platform_manager.h"

#include <string>

#include "core/constants/game_constants.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"

void SocialPlatformManager::Start() {
  engine::Object::DontDestroyOnLoad(engine::Ref<engine::Object>(gameObject()));
  Authenticate();
}

void SocialPlatformManager::Authenticate() {
  engine::Ref<SocialPlatformManager> self(this);
  engine::Social::localUser().Authenticate([self](bool success) {
    // The reply can arrive after the manager has been destroyed; the captured reference is tested
    // so that such a reply is dropped.
    if (self != nullptr) self->OnAuthenticated(success);
  });
}

void SocialPlatformManager::OnAuthenticated(bool success) {
  if (!success) {
    engine::Debug::Log("SocialPlatformManager: sign-in failed; playing on without the social platform");
    return;
  }
  engine::Debug::Log("SocialPlatformManager: signed in as " + engine::Social::localUser().userName());
  engine::Social::LoadAchievements([](std::vector<std::string> achievements) {
    if (achievements.empty())
      engine::Debug::Log("SocialPlatformManager: no achievements");
    else
      engine::Debug::Log("SocialPlatformManager: got " + std::to_string(achievements.size()) + " achievements");
  });
  engine::Social::LoadScores(GameConstants::leaderboardId, [](std::vector<engine::LeaderboardScore> scores) {
    if (scores.empty())
      engine::Debug::LogError("SocialPlatformManager: no scores arrived");
    else
      engine::Debug::Log("SocialPlatformManager: got " + std::to_string(scores.size()) + " scores");
  });
}

void SocialPlatformManager::ShowPlatformUI() { engine::Social::ShowLeaderboardUI(GameConstants::leaderboardId); }

bool SocialPlatformManager::IsAuthenticated() {
  // The engine is tested first, so without a current one the answer is false and the local user is
  // never asked for.
  return engine::Engine::HasCurrent() && engine::Social::localUser().authenticated();
}
