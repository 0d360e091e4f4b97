/*
 * A click reports the share to analytics, has a result picture taken if there is none, and hands
 * the picture to the sharer. The score is read once, so the analytics, a picture taken here and
 * the share all carry the same number.
 */
#include "ui/menu/share_score_button.h"

#include "core/progress/player_progress.h"
#include "core/session/run_analytics.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "entities/player/worn_costume.h"
#include "entities/snapshot/snapshot_camera.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/snapshot/screenshot_sharer.h"
#include "ui/menu/menu_analytics.h"

void ShareScoreButton::OnClick() {
  engine::Ref<SnapshotCamera> snapshot = engine::Object::FindObjectOfType<SnapshotCamera>();
  // Returns ahead of the analytics, so a click without a camera is not reported as a share.
  if (snapshot == nullptr) return;
  const int score = RunSession::Instance()->Score();
  const std::string costume = WornCostumeId();
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(MenuAnalytics::SharingCategory, MenuAnalytics::ShareAction, costume, score);
  // This event does not depend on the tracker, and it adds the coin balance, which the tracker's
  // event leaves out.
  AnalyticsValues values;
  values.Set(RunAnalytics::CostumeKey, costume);
  values.Set(MenuAnalytics::CoinBalanceKey, PlayerProgress::Instance()->Coins());
  values.Set(MenuAnalytics::ScoreKey, score);
  Analytics::CustomEvent(MenuAnalytics::ShareAction, values);
  // Until the results reach the run summary the picture is not of this run yet: take it now.
  if (!snapshot->HasPicture()) snapshot->TakeSnapshot(SnapshotCamera::RunKind(), score);
  engine::Texture2D picture = snapshot->CaptureTexture();
  engine::Ref<ScreenshotSharer> sharer = ScreenshotSharer::Instance();
  // Both reports are already behind this point, so a missing sharer stops only the sharing itself.
  if (sharer == nullptr) {
    engine::Debug::LogWarning("ShareScoreButton: no ScreenshotSharer in the scene; nothing is shared");
    return;
  }
  sharer->Share(picture, score);
}
