/*
 * Runs the count as a chain of one-second delayed calls, each Tick scheduling the next until the
 * count is spent. TimeOut makes the game over final, and Decline goes there early. WatchAd halts
 * the chain and lets the video's outcome choose between continuing the run and resuming the count.
 * While a video shows, running is false and waitingForVideo_ true, which is what makes stray ticks
 * and button presses do nothing.
 */
#include "ui/continue/continue_countdown.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "engine/tween/tween.h"
#include "services/ads/rewarded_ads_manager.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {
const std::string kCountdownVideoAction = "ContinueCountdownVideo";
constexpr float kTickSeconds = 1.0f;
constexpr float kPopSeconds = 0.125f;
}  // namespace

void ContinueCountdown::Awake() {
  instance_ = Ref<ContinueCountdown>(this);
  if (label != nullptr) labelObject = label->gameObject();
}

void ContinueCountdown::Begin() {
  // A Tick left over from an earlier showing would start a second chain beside the new one and
  // speed up the count.
  CancelInvoke(&ContinueCountdown::Tick);
  waitingForVideo_ = false;
  running = true;
  count = kSeconds;
  if (label != nullptr) label->text = std::to_string(count);
  Invoke(&ContinueCountdown::Tick, kTickSeconds);
}

void ContinueCountdown::Tick() {
  CancelInvoke(&ContinueCountdown::Tick);
  if (!running) return;
  const int old = count;
  // The value before the decrement is tested, so 0 still gets its turn: from 5 the ticks give 4,
  // 3, 2, 1 and 0, and the sixth, finding 0, ends the run.
  count = old - 1;
  if (old <= 0) {
    TimeOut();
    return;
  }
  // Scheduled before the label is tested, so a screen without a label still runs out.
  Invoke(&ContinueCountdown::Tick, kTickSeconds);
  if (labelObject == nullptr) return;
  Ref<ContinueCountdown> self(this);
  // The new number and its sound come when the label is at its largest, an eighth of a second
  // after the tick; from 3 down the sound is lastTicksClip.
  tweenId = tween::Scale(labelObject, Vector3(1.25f, 1.25f, 1.25f), kPopSeconds)
                .SetOnComplete([self] {
                  if (self == nullptr) return;
                  if (self->label != nullptr) self->label->text = std::to_string(self->count);
                  SoundManager::Instance()->PlaySound(self->count < 4 ? self->lastTicksClip : self->tickClip);
                  self->tweenId = tween::Scale(self->labelObject, Vector3::one(), kPopSeconds).Id();
                })
                .Id();
}

void ContinueCountdown::TimeOut() {
  running = false;
  waitingForVideo_ = false;
  Ref<RunSession> session = RunSession::Instance();
  session->ClearOver();
  session->GameOver(true);
}

void ContinueCountdown::Decline() {
  if (waitingForVideo_ || !running) return;
  CancelInvoke(&ContinueCountdown::Tick);
  TimeOut();
}

void ContinueCountdown::WatchAd() {
  // A second press while the video shows would find no video ready and end the run under it.
  if (waitingForVideo_) return;
  CancelInvoke(&ContinueCountdown::Tick);
  running = false;
  RunSession::Instance()->ReportRunEvent(kCountdownVideoAction);
  Ref<RewardedAdsManager> ads = RewardedAdsManager::Instance();
  if (ads == nullptr || !ads->CanShowAd()) {
    TimeOut();
    return;
  }
  Ref<ContinueCountdown> self(this);
  // Set before the call, because a callback that ran before it returned would clear the flag, and
  // setting it afterwards would leave it stuck.
  waitingForVideo_ = true;
  ads->ShowForCallback({self, [self] { self->OnVideoWatched(); }}, {self, [self] { self->OnVideoMissed(); }});
}

void ContinueCountdown::OnVideoWatched() {
  waitingForVideo_ = false;
  RunSession::Instance()->Continue();
}

void ContinueCountdown::OnVideoMissed() {
  waitingForVideo_ = false;
  engine::Debug::Log("ContinueCountdown: no video was watched; the count goes on from " + std::to_string(count));
  // The count was left untouched: a video missed at 3 resumes with a tick to 2 one second later.
  running = true;
  Invoke(&ContinueCountdown::Tick, kTickSeconds);
}

void ContinueCountdown::Describe(engine::TypeBuilder<ContinueCountdown>& t) {
  t.Field("label", &ContinueCountdown::label)
      .Field("labelObject", &ContinueCountdown::labelObject)
      .Field("count", &ContinueCountdown::count)
      .Field("tickClip", &ContinueCountdown::tickClip)
      .Field("lastTicksClip", &ContinueCountdown::lastTicksClip)
      .Field("running", &ContinueCountdown::running)
      .Field("tweenId", &ContinueCountdown::tweenId)
      .Method("Begin", &ContinueCountdown::Begin)
      .Method("Tick", &ContinueCountdown::Tick)
      .Method("WatchAd", &ContinueCountdown::WatchAd)
      .Method("Decline", &ContinueCountdown::Decline)
      .Method("TimeOut", &ContinueCountdown::TimeOut);
}
