#pragma once
// The social platform, as far as the run session reaches it: whether the local player is signed in, and
// the score report with its completion. No platform is reached yet, so nobody is signed in unless told
// and a report waits for its answer; sign-in and the platform's reply come with the social platform
// service. The state belongs to the running engine.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/mono_behaviour.h"

struct ScoreReport {
  long long score = 0;
  std::string board;
  std::function<void(bool)> done;
};

class SocialPlatformManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(SocialPlatformManager, engine::MonoBehaviour)

  static bool IsAuthenticated();
  // The platform's sign-in result.
  static void SetAuthenticated(bool value);
  // The platform's score report; `done` gets the platform's answer.
  static void ReportScore(long long score, const std::string& board, std::function<void(bool)> done);
  // The reports not yet answered, oldest first.
  static std::vector<ScoreReport>& PendingReports();
};
