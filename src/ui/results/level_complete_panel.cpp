/*
 * Fills in the panel of a finished level and plays its badge reveal as a chain of callbacks. Show
 * resets the badges, writes the times, pops the record badge if it was earned and schedules
 * RevealStars. From there a step either pops its badge through Pop, which calls the next step once
 * the badge has settled, or plays the miss sound. The steps read `result` and `level` when they
 * run, not when Show was called, so both must stay unchanged until the chain ends.
 */
#include "ui/results/level_complete_panel.h"

#include "core/audio/sound_manager.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "ui/time/time_format.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kStarsDelay = 1.5f;
constexpr float kPopSeconds = 0.2f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kMissPause = 0.5f;
const Vector3 kPeak(1.5f, 1.5f, 1.5f);

void Hide(const Ref<engine::GameObject>& badge) {
  if (badge != nullptr) badge->SetActive(false);
}
}  // namespace

void LevelCompletePanel::Show(Ref<LevelDescriptor> shownLevel, const LevelResult& shownResult) {
  // Badges left from an earlier Show would otherwise be visible before their turn.
  for (const auto& badge : {recordBadge, completedBadge, noFailBadge, underTimeBadge}) Hide(badge);
  for (const auto& badge : otherBadges) Hide(badge);

  // -1 means no time. It stays when the level has no stored result, which leaves the best-time
  // text empty.
  float storedTime = -1.0f;
  if (shownLevel != nullptr) {
    level = shownLevel;
    if (engine::Ptr<LevelResult> stored = level->GetResult()) storedTime = stored->bestTime;
    if (bestTimeText != nullptr)
      bestTimeText->text = storedTime != -1.0f ? BestPrefix + TimeFormat::Format(storedTime) : std::string();
  }

  result = shownResult;
  // A run that never passed its start gate has no time: nothing to show, and no record to set.
  const bool timed = result.bestTime != -1.0f;
  if (runTimeText != nullptr) runTimeText->text = timed ? TimeFormat::Format(result.bestTime) : std::string();
  if (recordBadge != nullptr) {
    // Active but at scale zero, so the badge stays invisible unless Pop grows it.
    recordBadge->SetActive(true);
    recordBadge->transform()->set_localScale(Vector3::zero());
    // A first timed run counts as a record and an equal time does not: against a stored 42.0, 41.9
    // pops the badge and 42.0 leaves it at zero.
    if (timed && (storedTime == -1.0f || storedTime > result.bestTime)) Pop(recordBadge, recordClip, nullptr);
  }

  Play(showClip);
  // The record pop takes 0.2 + 0.3 = 0.5 s, so it has settled well before the stars begin at 1.5
  // s.
  Invoke(&LevelCompletePanel::RevealStars, kStarsDelay);
}

void LevelCompletePanel::ShowTotal(int total) {
  shownTotal = total;
  if (totalText != nullptr) totalText->text = TotalPrefix + std::to_string(total);
}

void LevelCompletePanel::RevealStars() {
  // An uncompleted level ends the chain here; the other two stars are not judged.
  if (!result.completed) {
    Play(missClip);
    return;
  }
  Pop(completedBadge, completedClip, &LevelCompletePanel::RevealNoFail);
}

void LevelCompletePanel::RevealNoFail() {
  if (!result.noFail) {
    Play(missClip);
    // A miss here does not end the chain. The pause equals the 0.5 s a pop would have taken, so
    // the next star keeps its rhythm.
    Invoke(&LevelCompletePanel::RevealUnderTime, kMissPause);
    return;
  }
  // This clip starts together with the pop instead of at its peak, so Pop is given none.
  Play(noFailClip);
  Pop(noFailBadge, nullptr, &LevelCompletePanel::RevealUnderTime);
}

void LevelCompletePanel::RevealUnderTime() {
  // The time must be strictly below the target: for 60, 59.9 earns the star and 60 misses it. The
  // -1 of an untimed run is ruled out first, since it would compare as below the target.
  const bool under = level != nullptr && result.bestTime != -1.0f && result.bestTime < level->targetTime;
  if (!under) {
    Play(missClip);
    return;
  }
  Play(underTimeClip);
  Pop(underTimeBadge, nullptr, &LevelCompletePanel::PlayFinish);
}

void LevelCompletePanel::PlayFinish() { Play(finishClip); }

void LevelCompletePanel::Pop(const Ref<engine::GameObject>& badge, Ref<engine::AudioClip> clipAtPeak, Then then) {
  // A missing badge must not stop the reveal, so the next step runs at once, without the clip.
  if (badge == nullptr) {
    if (then != nullptr) (this->*then)();
    return;
  }
  badge->SetActive(true);
  badge->transform()->set_localScale(Vector3::zero());
  // The tweens can finish after the panel is gone, so the callbacks test this reference before
  // using it.
  Ref<LevelCompletePanel> self(this);
  tween::Scale(badge, kPeak, kPopSeconds).SetOnComplete([self, badge, clipAtPeak, then] {
    if (self == nullptr) return;
    self->Play(clipAtPeak);
    tween::Scale(badge, Vector3::one(), kSettleSeconds)
        .SetEase(tween::EaseType::easeInOutCubic)
        .SetOnComplete([self, then] {
          if (self != nullptr && then != nullptr) (self.Get()->*then)();
        });
  });
}

void LevelCompletePanel::Play(const Ref<engine::AudioClip>& clip) { SoundManager::Instance()->PlaySound(clip); }

void LevelCompletePanel::Describe(engine::TypeBuilder<LevelCompletePanel>& t) {
  t.Field("recordBadge", &LevelCompletePanel::recordBadge)
      .Field("completedBadge", &LevelCompletePanel::completedBadge)
      .Field("noFailBadge", &LevelCompletePanel::noFailBadge)
      .Field("underTimeBadge", &LevelCompletePanel::underTimeBadge)
      .Field("otherBadges", &LevelCompletePanel::otherBadges)
      .Field("bestTimeText", &LevelCompletePanel::bestTimeText)
      .Field("runTimeText", &LevelCompletePanel::runTimeText)
      .Field("level", &LevelCompletePanel::level)
      .Field("showClip", &LevelCompletePanel::showClip)
      .Field("recordClip", &LevelCompletePanel::recordClip)
      .Field("completedClip", &LevelCompletePanel::completedClip)
      .Field("noFailClip", &LevelCompletePanel::noFailClip)
      .Field("underTimeClip", &LevelCompletePanel::underTimeClip)
      .Field("missClip", &LevelCompletePanel::missClip)
      .Field("finishClip", &LevelCompletePanel::finishClip)
      .Field("totalText", &LevelCompletePanel::totalText)
      .Method("RevealStars", &LevelCompletePanel::RevealStars)
      .Method("RevealNoFail", &LevelCompletePanel::RevealNoFail)
      .Method("RevealUnderTime", &LevelCompletePanel::RevealUnderTime);
}
