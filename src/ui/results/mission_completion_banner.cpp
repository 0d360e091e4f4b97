/*
 * Watches the three slot missions and slides a card in when one of them completes. Start parks the
 * card and hooks the missions at once if the manager is ready, otherwise when the refresh event
 * arrives. Hook keeps a weak reference and a token for each mission so that Unhook can remove the
 * handlers later. A completion sets the card's slot and runs Show, whose tween schedules Hide;
 * Claim replaces that pending Hide with one that follows the payout.
 */
#include "ui/results/mission_completion_banner.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "progression/missions/mission_manager.h"
#include "ui/results/mission_card_slider.h"

namespace tween = engine::tween;
using engine::Ptr;
using engine::Ref;

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kHideSeconds = 0.5f;
constexpr int kClipLengthsShown = 3;
}  // namespace

void MissionCompletionBanner::Start() {
  MissionCardSlider::ParkCard(card);
  if (MissionManager::Instance()->ready) {
    Hook();
    return;
  }
  EventBus::Instance()->AddListener(GameEventId::MissionsRefreshed,
                                    GameEventCallback::Bind(this, &MissionCompletionBanner::OnMissionsRefreshed));
}

// Can run more than once, as the listener is not removed after the first refresh, so Hook has to
// be repeatable.
void MissionCompletionBanner::OnMissionsRefreshed(GameEvent&) { Hook(); }

void MissionCompletionBanner::Hook() {
  // Missions of an earlier refresh hear no more from this banner.
  Unhook();
  Ref<MissionManager> missions = MissionManager::Instance();
  const Ptr<Mission> slots[] = {missions->SlotMission1(), missions->SlotMission2(), missions->WeeklyMission()};
  // Slots count from 1, and 3 is the weekly mission. An empty slot is logged and skipped, and the
  // others are still hooked.
  for (int n = 1; n <= 3; ++n) {
    const Ptr<Mission>& mission = slots[n - 1];
    if (!mission) {
      engine::Debug::LogError("[MissionCompletionBanner] no mission in slot " + std::to_string(n) + " to watch");
      continue;
    }
    Ref<MissionCompletionBanner> self(this);
    // `n` is captured by value, so each handler reports its own slot.
    const auto token = mission->AddCompletedHandler(engine::EventOwner::Of(self), [self, n] {
      if (self != nullptr) self->OnMissionCompleted(n);
    });
    hooked_.emplace_back(mission.Shared(), token);
  }
}

void MissionCompletionBanner::Unhook() {
  // A mission that no longer exists fails to lock and is passed over. Clearing the list afterwards
  // makes a second Unhook harmless.
  for (auto& [weak, token] : hooked_)
    if (auto mission = weak.lock()) mission->RemoveCompletedHandler(token);
  hooked_.clear();
}

void MissionCompletionBanner::OnMissionCompleted(int slot) {
  if (card == nullptr) return;
  // Parking left the card inactive, so it is switched on and given its slot before Show updates
  // its texts.
  card->gameObject()->SetActive(true);
  card->slot = slot;
  Show();
}

void MissionCompletionBanner::Show() {
  if (card == nullptr) return;
  SoundManager::Instance()->PlaySound(showClip);
  card->UpdateTexts();
  Ref<MissionCompletionBanner> self(this);
  tween::MoveLocalX(card->gameObject(), 0.0f, kShowSeconds)
      .SetEase(tween::EaseType::easeOutBounce)
      .SetOnComplete([self] {
        if (self == nullptr || self->card == nullptr) return;
        self->card->RefreshAnimated();
        const Ref<engine::AudioClip>& clip = self->card->completionClip;
        // A clip of 1.5 s keeps the card for 4.5 s; with no clip the delay is 0 and the card
        // leaves without a pause.
        self->Invoke(&MissionCompletionBanner::Hide, kClipLengthsShown * (clip != nullptr ? clip->length() : 0.0f));
      });
}

void MissionCompletionBanner::Hide() {
  if (card == nullptr) return;
  SoundManager::Instance()->PlaySound(hideClip);
  // The card is left active at x 600, so a later Show brings it in from that side and not from the
  // parked -600.
  tween::MoveLocalX(card->gameObject(), MissionCardSlider::kGoneX, kHideSeconds);
}

void MissionCompletionBanner::Claim() {
  // Without this the Hide scheduled by Show could slide the card away during the payout.
  CancelInvoke(&MissionCompletionBanner::Hide);
  Ref<MissionCompletionBanner> self(this);
  MissionCardSlider::CentreAndClaim(card, [self] {
    if (self != nullptr) self->Invoke(&MissionCompletionBanner::Hide, MissionCardSlider::kClaimShowSeconds);
  });
}

void MissionCompletionBanner::Describe(engine::TypeBuilder<MissionCompletionBanner>& t) {
  t.Field("card", &MissionCompletionBanner::card)
      .Field("showClip", &MissionCompletionBanner::showClip)
      .Field("hideClip", &MissionCompletionBanner::hideClip)
      .Method("Show", &MissionCompletionBanner::Show)
      .Method("Hide", &MissionCompletionBanner::Hide)
      .Method("Claim", &MissionCompletionBanner::Claim);
}
