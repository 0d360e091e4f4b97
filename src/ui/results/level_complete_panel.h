#pragma once
// The panel of a finished level: the previous best and the new time, then, one after the other and with
// sounds, the new-record badge and the three star badges (completed, no guard met, under the target time).
// The reveal runs on tweens and named delayed calls in game time; a second Show starts another on top.
#include <string>
#include <vector>

#include "core/progress/progress_records.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "world/levels/level_descriptor.h"

class LevelCompletePanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(LevelCompletePanel, engine::MonoBehaviour)

 public:
  // Also the run results' best-score prefix.
  static constexpr const char* BestPrefix = "BEST ";
  static inline const std::string TotalPrefix = "SCORE ";

  engine::Ref<engine::GameObject> recordBadge;
  engine::Ref<engine::GameObject> completedBadge;
  engine::Ref<engine::GameObject> noFailBadge;
  engine::Ref<engine::GameObject> underTimeBadge;
  // Hidden when the panel opens; nothing here shows them again.
  std::vector<engine::Ref<engine::GameObject>> otherBadges;
  engine::Ref<engine::Text> bestTimeText;
  engine::Ref<engine::Text> runTimeText;
  engine::Ref<LevelDescriptor> level;
  LevelResult result;
  engine::Ref<engine::AudioClip> showClip;
  engine::Ref<engine::AudioClip> recordClip;
  engine::Ref<engine::AudioClip> completedClip;
  engine::Ref<engine::AudioClip> noFailClip;
  engine::Ref<engine::AudioClip> underTimeClip;
  engine::Ref<engine::AudioClip> missClip;
  engine::Ref<engine::AudioClip> finishClip;
  // The level's total as shown, the goal's award included once it is paid; written to totalText when set.
  int shownTotal = 0;
  engine::Ref<engine::Text> totalText;

  static engine::Ref<LevelCompletePanel> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<LevelCompletePanel>(this); }

  // Called before the result is recorded, so the stored best is the previous one.
  void Show(engine::Ref<LevelDescriptor> shownLevel, const LevelResult& shownResult);
  void ShowTotal(int total);
  // The star steps, in order; each runs the next when its badge has settled.
  void RevealStars();
  void RevealNoFail();
  void RevealUnderTime();
  void PlayFinish();

  static void Describe(engine::TypeBuilder<LevelCompletePanel>& t);

 private:
  using Then = void (LevelCompletePanel::*)();
  // Scale the badge from 0 to 1.5 over 0.2 s; then the clip plays and it settles to 1 over 0.3 s, after
  // which `then` runs (when given).
  void Pop(const engine::Ref<engine::GameObject>& badge, engine::Ref<engine::AudioClip> clipAtPeak, Then then);
  void Play(const engine::Ref<engine::AudioClip>& clip);

  inline static engine::Ref<LevelCompletePanel> instance_;
};
