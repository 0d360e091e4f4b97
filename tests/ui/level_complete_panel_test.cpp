/*
 * Shows a level's result on the panel and follows the reveal through the clips it plays, since
 * their order and times tell which badge came when. A case may first store an earlier result for
 * the level, then hands the new one to Show and lets a few seconds of play pass. After the opening
 * and a possible record come three stars: completed, no-fail and under the target time. The audio
 * log is shared and unfiltered, so it has to be cleared before each reveal that is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "hud_scene.h"
#include "core/progress/player_progress.h"
#include "ui/results/level_complete_panel.h"
#include "ui/time/time_format.h"
#include "world/levels/level_descriptor.h"

using namespace engine;

namespace {

class LevelCompletePanelTest : public HudScene {
 protected:
  Ref<LevelCompletePanel> panel;
  Ref<LevelDescriptor> level;

  void SetUp() override {
    HudScene::SetUp();
    panel = Widget<LevelCompletePanel>("LevelComplete", [&](LevelCompletePanel& p) {
      p.recordBadge = GameObject::Create("Record");
      p.completedBadge = GameObject::Create("Completed");
      p.noFailBadge = GameObject::Create("NoFail");
      p.underTimeBadge = GameObject::Create("UnderTime");
      p.otherBadges = {GameObject::Create("Extra")};
      p.bestTimeText = GameObject::Create("Best")->AddComponent<Text>();
      p.runTimeText = GameObject::Create("Time")->AddComponent<Text>();
      p.showClip = Clip("show");
      p.recordClip = Clip("record");
      p.completedClip = Clip("completed");
      p.noFailClip = Clip("nofail");
      p.underTimeClip = Clip("undertime");
      p.missClip = Clip("miss");
      p.finishClip = Clip("finish");
    });
    // No result is stored for this level, so a test that uses it as it stands meets a first
    // completion.
    level = Level("meadow_2");
    Step();
    // Drops what was played during set-up, so that the first clip in the log is the panel's own.
    AudioLog::Current().Clear();
  }

  static Ref<LevelDescriptor> Level(const std::string& id) {
    Ref<LevelDescriptor> made = GameObject::Create(id)->AddComponent<LevelDescriptor>();
    made->SetId(id);
    // The limit for the time star in these tests: 12 s earns it, 40 s does not.
    made->targetTime = 30.0f;
    return made;
  }
  // The panel's clips in the order they played, with the game time each played at.
  std::vector<std::pair<std::string, double>> Clips() const {
    // Takes every one-shot in the log, whoever played it, so the order is the panel's as long as
    // the log was cleared just before Show.
    std::vector<std::pair<std::string, double>> out;
    for (const AudioEvent& e : AudioLog::Current().Of(AudioEvent::Kind::PlayOneShot)) out.emplace_back(e.clip, e.realtime);
    return out;
  }
  std::vector<std::string> ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, at] : Clips()) names.push_back(name);
    return names;
  }
};

struct RevealCase {
  const char* name;
  float storedTime;  // -1: the level was never finished
  float newTime;
  bool noFail;
  const char* bestText;
  bool record;
  // A star that was not earned plays "miss" in its place, while a run without a record plays
  // nothing for it. "finish" comes just where all three stars were earned.
  std::vector<std::string> clips;
  bool noFailShown;
  bool underTimeShown;
};

TEST_F(LevelCompletePanelTest, TheRevealShowsTheRecordAndEachStarEarnedInOrder) {
  // A record needs a strictly better time: 12 against 12 is none, 40 against 45 is one although it
  // misses the 30 s target. The best line gives the time stored before the run, so that last case
  // still reads 0:45.00.
  const RevealCase cases[] = {
      {"first completion", -1.0f, 12.0f, true, "", true,
       {"show", "record", "completed", "nofail", "undertime", "finish"}, true, true},
      {"a tie with the best is no record", 12.0f, 12.0f, true, "BEST 0:12.00", false,
       {"show", "completed", "nofail", "undertime", "finish"}, true, true},
      {"a guard met and over the target", 20.0f, 40.0f, false, "BEST 0:20.00", false,
       {"show", "completed", "miss", "miss"}, false, false},
      {"a better time without the stars", 45.0f, 40.0f, false, "BEST 0:45.00", true,
       {"show", "record", "completed", "miss", "miss"}, false, false},
  };
  int n = 0;
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new id for each case, so that no stored time from an earlier one turns up as the best.
    level = Level("reveal_" + std::to_string(++n));
    // Stored before Show, which compares the new time with it; for -1 nothing is stored and the
    // best line stays empty.
    if (c.storedTime != -1.0f) level->SaveResult(LevelResult{level->Id(), c.storedTime, false, true});
    AudioLog::Current().Clear();
    panel->Show(level, LevelResult{level->Id(), c.newTime, c.noFail, true});

    EXPECT_EQ(panel->bestTimeText->text, c.bestText);
    EXPECT_EQ(panel->runTimeText->text, TimeFormat::Format(c.newTime));
    EXPECT_FALSE(panel->otherBadges[0]->activeSelf());
    EXPECT_FALSE(panel->completedBadge->activeSelf()) << "the stars wait 1.5 s";
    RunFor(5.0f);
    EXPECT_EQ(ClipNames(), c.clips);
    // The record badge is judged by its scale, the no-fail and time badges by whether they are
    // active.
    EXPECT_EQ(ScaleOf(panel->recordBadge), c.record ? 1.0f : 0.0f);
    EXPECT_EQ(ScaleOf(panel->completedBadge), 1.0f);
    EXPECT_EQ(panel->noFailBadge->activeSelf(), c.noFailShown);
    EXPECT_EQ(panel->underTimeBadge->activeSelf(), c.underTimeShown);
  }
}

TEST_F(LevelCompletePanelTest, TheStarsFollowOneAnotherAtThePanelsPace) {
  // A first finish is a record, so the five clips are show, record, completed, miss and miss,
  // which puts the completed star at index 2.
  panel->Show(level, LevelResult{level->Id(), 40.0f, false, true});
  RunFor(4.0f);
  const auto clips = Clips();
  ASSERT_EQ(clips.size(), 5u);
  const double shown = clips[0].second;
  // The completed badge pops 1.5 s after the panel opens and its clip plays at the pop's peak (0.2 s).
  EXPECT_NEAR(clips[2].second - shown, 1.7, 0.05) << clips[2].first;
  // It settles over 0.3 s; the missing no-fail star plays the miss, and 0.5 s later the missing time star.
  EXPECT_NEAR(clips[3].second - shown, 2.0, 0.05) << clips[3].first;
  EXPECT_NEAR(clips[4].second - clips[3].second, 0.5, 0.05) << clips[4].first;
}

TEST_F(LevelCompletePanelTest, AResultThatWasNotCompletedStopsAtTheFirstStar) {
  // The no-fail flag and the 20 s would earn the other two stars, so their absence is due to the
  // first star alone. The record does not wait for the stars and is still played.
  panel->Show(level, LevelResult{level->Id(), 20.0f, true, false});
  RunFor(4.0f);
  EXPECT_EQ(ClipNames(), (std::vector<std::string>{"show", "record", "miss"}));
  EXPECT_FALSE(panel->completedBadge->activeSelf());
  EXPECT_FALSE(panel->noFailBadge->activeSelf());
}

TEST_F(LevelCompletePanelTest, ARunWithoutATimeShowsNoTimeAndSetsNoRecord) {
  // Taken as a number, -1 would be under the 30 s target. The run is completed and without a fail,
  // so the missing time is all that can hold back the record and the time star.
  panel->Show(level, LevelResult{level->Id(), -1.0f, true, true});
  EXPECT_EQ(panel->runTimeText->text, "");
  RunFor(4.0f);
  EXPECT_EQ(ScaleOf(panel->recordBadge), 0.0f);
  EXPECT_FALSE(panel->underTimeBadge->activeSelf()) << "no time is not under the target time";
}

}  // namespace
