#pragma once
// The level-complete panel, as far as the run session reaches it: shown with the level and its new
// result before the result is recorded. Its texts, stars and buttons come with the level-complete panel.
#include "core/progress/progress_records.h"
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "world/levels/level_descriptor.h"

class LevelCompletePanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(LevelCompletePanel, engine::MonoBehaviour)

  int showCount = 0;
  engine::Ref<LevelDescriptor> shownLevel;
  LevelResult shownResult;
  // The stored best time when the panel was shown (-1 for none): what the run is compared with.
  float previousBestTime = -1.0f;
  // The level's total as shown, the goal's award included once it is paid; written to totalText when set.
  int shownTotal = 0;
  engine::Ref<engine::Text> totalText;
  static inline const std::string TotalPrefix = "SCORE ";

  static engine::Ref<LevelCompletePanel> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<LevelCompletePanel>(this); }

  void Show(engine::Ref<LevelDescriptor> level, const LevelResult& result) {
    ++showCount;
    shownLevel = level;
    shownResult = result;
    previousBestTime = level != nullptr ? level->GetResult()->bestTime : -1.0f;
  }
  void ShowTotal(int total) {
    shownTotal = total;
    if (totalText != nullptr) totalText->text = TotalPrefix + std::to_string(total);
  }

  static void Describe(engine::TypeBuilder<LevelCompletePanel>& t) { t.Field("totalText", &LevelCompletePanel::totalText); }

 private:
  inline static engine::Ref<LevelCompletePanel> instance_;
};
