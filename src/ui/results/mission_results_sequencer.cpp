/*
 * Walks through the mission cards with a method that schedules its own next call. Start parks the
 * cards and shows the endless or the level object, but does not begin the walk; the first Step is
 * a separate call. `step` holds the position: 0 to 2 bring in a card, 3 opens the run summary, and
 * later calls do nothing more. Reschedule replaces the pending Step with one that leaves time for
 * a claim.
 */
#include "ui/results/mission_results_sequencer.h"

#include "core/session/run_session.h"
#include "engine/clr/collections.h"
#include "progression/missions/mission_manager.h"
#include "world/track/track_manager.h"

using engine::Ptr;
using engine::Ref;

void MissionResultsSequencer::Start() {
  for (const Ref<MissionCardSlider>& card : cards)
    if (card != nullptr) card->Park();
  Ref<TrackManager> track = TrackManager::Instance();
  // Without a track manager the run counts as endless.
  const bool levelMode = track != nullptr && track->IsLevelMode;
  if (endlessObject != nullptr) endlessObject->SetActive(!levelMode);
  if (levelObject != nullptr) levelObject->SetActive(levelMode);
}

// A list shorter than three gives a null card; Step then skips the slide but keeps the timing.
Ref<MissionCardSlider> MissionResultsSequencer::Card(int index) const {
  return index < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(index)] : Ref<MissionCardSlider>();
}

void MissionResultsSequencer::Step() {
  const int k = step;
  step = k + 1;
  if (k > 3) return;
  Ref<MissionManager> missions = MissionManager::Instance();
  if (k > 0) {
    // Saves on leaving each card, after the time in which its reward could be claimed.
    missions->Save();
    if (Ref<MissionCardSlider> card = Card(k - 1); card != nullptr) card->SlideOut();
  }
  if (k == 3) {
    RunSession::Instance()->ShowRunSummary();
    return;
  }
  if (Ref<MissionCardSlider> card = Card(k); card != nullptr) card->SlideIn();
  const Ptr<Mission> mission =
      k == 0 ? missions->SlotMission1() : (k == 1 ? missions->SlotMission2() : missions->WeeklyMission());
  // An empty slot has nothing to claim, so its card stays no longer than an unfinished one.
  const bool claimable = mission && mission->Progress() == 1.0f && !mission->RewardClaimed();
  // Keeps a single Step pending even when Step was called directly; two would hurry the walk
  // along.
  CancelInvoke(&MissionResultsSequencer::Step);
  Invoke(&MissionResultsSequencer::Step, claimable ? kClaimableSeconds : kCardSeconds);
}

void MissionResultsSequencer::Reschedule() {
  CancelInvoke(&MissionResultsSequencer::Step);
  Invoke(&MissionResultsSequencer::Step, kAfterClaimSeconds);
}

void MissionResultsSequencer::Describe(engine::TypeBuilder<MissionResultsSequencer>& t) {
  t.Field("cards", &MissionResultsSequencer::cards)
      .Field("endlessObject", &MissionResultsSequencer::endlessObject)
      .Field("levelObject", &MissionResultsSequencer::levelObject)
      .Field("step", &MissionResultsSequencer::step)
      .Method("Step", &MissionResultsSequencer::Step)
      .Method("Reschedule", &MissionResultsSequencer::Reschedule);
}
