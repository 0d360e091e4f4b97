/*
 * Turns the player's answer to the rating prompt into a remembered decision, sometimes a page to
 * open, and a step back. Rating and refusing both go through Dismiss, while postponing only sets a
 * flag on the session tracker. Each answer is recorded first and leaves through BackFromPrompt
 * last.
 */
#include "ui/rating/rate_prompt.h"

#include "engine/clr/log.h"
#include "engine/loop/application.h"
#include "services/session/session_tracker.h"
#include "ui/navigator/screen_navigator.h"

using engine::Ref;

// With the default parts the query reads platform=terminal&version=1.0&device=desktop.
std::string RatePrompt::FeedbackLink() const {
  return FeedbackBase + linkPart1 + FeedbackVersionPiece + linkPart2 + FeedbackDevicePiece + linkPart3;
}

void RatePrompt::Dismiss() {
  if (Ref<SessionTracker> tracker = SessionTracker::Instance(); tracker != nullptr) tracker->DismissRating();
  else engine::Debug::LogError("RatePrompt: no session tracker to remember the answer");
}

void RatePrompt::BackFromPrompt() {
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  // Steps back only while the rating screen is the current one, so an answer cannot close some
  // other screen.
  if (navigator != nullptr && navigator->current == static_cast<int>(ScreenId::Rating)) navigator->Back();
}

void RatePrompt::Rate(int stars) {
  Dismiss();
  // With the threshold at 4, 3 stars open the feedback page and 4 open the review page.
  engine::Application::OpenURL(stars < starThreshold ? FeedbackLink() : ReviewLink);
  BackFromPrompt();
}

void RatePrompt::Never() {
  Dismiss();
  BackFromPrompt();
}

void RatePrompt::Later() {
  if (Ref<SessionTracker> tracker = SessionTracker::Instance(); tracker != nullptr) tracker->SetRatingPostponed(true);
  BackFromPrompt();
}

void RatePrompt::Describe(engine::TypeBuilder<RatePrompt>& t) {
  t.Field("linkPart1", &RatePrompt::linkPart1)
      .Field("linkPart2", &RatePrompt::linkPart2)
      .Field("linkPart3", &RatePrompt::linkPart3)
      .Field("spareTextA", &RatePrompt::spareTextA)
      .Field("spareTextB", &RatePrompt::spareTextB)
      .Field("starThreshold", &RatePrompt::starThreshold)
      .Method("Rate", &RatePrompt::Rate)
      .Method("Never", &RatePrompt::Never)
      .Method("Later", &RatePrompt::Later);
}
