#pragma once
// Signs the local player in to the social platform when the game starts and logs how many achievements
// and leaderboard scores arrived; offers the platform's leaderboard screen and a signed-in test. One
// manager runs per process, however many scenes carry one: the first to wake is kept across scene loads
// and later ones leave at once. The run total itself is reported by the game-over path.
#include <vector>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/services/social/social.h"

class SocialPlatformManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(SocialPlatformManager, engine::MonoBehaviour)

 public:
  static engine::Ref<SocialPlatformManager> Instance() { return instance_; }

  void Awake() override;
  void Start() override;

  void Authenticate();
  void ShowPlatformUI();
  static bool IsAuthenticated();

  static void Describe(engine::TypeBuilder<SocialPlatformManager>& t) {
    t.Method("ShowPlatformUI", &SocialPlatformManager::ShowPlatformUI);
  }

 private:
  void OnAuthenticated(bool success);
  inline static engine::Ref<SocialPlatformManager> instance_;
};
