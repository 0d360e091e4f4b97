#pragma once
// Opens the social platform's leaderboard when the player is signed in; its analytics go out either way.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class LeaderboardButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(LeaderboardButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<LeaderboardButton>& t) { t.Method("OnClick", &LeaderboardButton::OnClick); }
};
