#pragma once
// Signs the local player in to the social platform when the game starts and logs how many achievements
// and leaderboard scores arrived; offers the platform's leaderboard screen and a signed-in test. It is
// kept across scene loads and has no guard against a second manager (each one signs in): only the launch
// scene, loaded once per process, carries one. The run total itself is reported by the game-over path.
#include <vector>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/services/social/social.h"

class SocialPlatformManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(SocialPlatformManager, engine::MonoBehaviour)

 public:
  void Start() override;

  void Authenticate();
  void ShowPlatformUI();
  static bool IsAuthenticated();

  static void Describe(engine::TypeBuilder<SocialPlatformManager>& t) {
    t.Method("ShowPlatformUI", &SocialPlatformManager::ShowPlatformUI);
  }

 private:
  void OnAuthenticated(bool success);
};
