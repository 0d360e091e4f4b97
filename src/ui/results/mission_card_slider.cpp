/*
 * Moves a mission card along x with tweens and ties its sounds, texts and reward claim to that
 * movement. SlideIn and SlideOut share `tweenId`, so each cancels a slide that is still running
 * before it starts its own. Claim puts off the sequencer's next step, brings the card to the
 * centre to pay out and then schedules SlideOut. ParkCard and CentreAndClaim are static and take
 * the card as an argument, which lets the completion banner use them for its own card.
 */
#include "ui/results/mission_card_slider.h"

#include "core/audio/sound_manager.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "ui/results/mission_results_sequencer.h"

namespace tween = engine::tween;
using engine::Ref;

namespace {
constexpr float kSlideInSeconds = 0.5f;
constexpr float kSlideOutSeconds = 0.25f;
constexpr float kClaimSeconds = 0.15f;
}  // namespace

void MissionCardSlider::Park() { ParkCard(card); }

void MissionCardSlider::ParkCard(const Ref<MissionPanel>& card) {
  if (card == nullptr) return;
  card->gameObject()->SetActive(false);
  engine::Vector3 at = card->transform()->localPosition();
  at.x = kParkedX;
  card->transform()->set_localPosition(at);
}

void MissionCardSlider::SlideIn() {
  if (card == nullptr) return;
  card->gameObject()->SetActive(true);
  SoundManager::Instance()->PlaySound(slideInClip);
  card->UpdateTexts();
  tween::Cancel(tweenId);
  // The callback holds the card itself, so it does not depend on the slider or on what `card`
  // points to by then.
  Ref<MissionPanel> shown = card;
  tweenId = tween::MoveLocalX(card->gameObject(), kShownX, kSlideInSeconds)
                .SetEase(tween::EaseType::easeInOutCirc)
                .SetOnComplete([shown] {
                  if (shown != nullptr) shown->RefreshAnimated();
                })
                .Id();
}

void MissionCardSlider::SlideOut() {
  if (card == nullptr) return;
  SoundManager::Instance()->PlaySound(slideOutClip);
  tween::Cancel(tweenId);
  tweenId = tween::MoveLocalX(card->gameObject(), kGoneX, kSlideOutSeconds).Id();
}

void MissionCardSlider::Claim() {
  // The walk is put off before anything moves. The card leaves 0.15 + 2 = 2.15 s after the press,
  // within the 3 s the walk now waits.
  if (auto sequencer = MissionResultsSequencer::Instance(); sequencer != nullptr) sequencer->Reschedule();
  Ref<MissionCardSlider> self(this);
  CentreAndClaim(card, [self] {
    if (self != nullptr) self->Invoke(&MissionCardSlider::SlideOut, kClaimShowSeconds);
  });
}

void MissionCardSlider::CentreAndClaim(const Ref<MissionPanel>& card, std::function<void()> claimed) {
  if (card == nullptr) return;
  Ref<MissionPanel> claiming = card;
  tween::MoveLocalX(card->gameObject(), kShownX, kClaimSeconds).SetOnComplete([claiming, claimed] {
    // If the card is gone when the move ends, nothing is claimed and `claimed` is not called.
    if (claiming == nullptr) return;
    claiming->ClaimReward();
    claimed();
  });
}

void MissionCardSlider::Describe(engine::TypeBuilder<MissionCardSlider>& t) {
  t.Field("card", &MissionCardSlider::card)
      .Field("slideInClip", &MissionCardSlider::slideInClip)
      .Field("slideOutClip", &MissionCardSlider::slideOutClip)
      .Field("tweenId", &MissionCardSlider::tweenId)
      .Method("Park", &MissionCardSlider::Park)
      .Method("SlideIn", &MissionCardSlider::SlideIn)
      .Method("SlideOut", &MissionCardSlider::SlideOut)
      .Method("Claim", &MissionCardSlider::Claim);
}
