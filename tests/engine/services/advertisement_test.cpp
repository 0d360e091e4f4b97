// The ad module: readiness, one video at a time, and results that reach the game on the main thread in
// the frame after the video closed, never inside the show call; the player's video panel runs on real
// time and closes finished or skipped.
#include "engine/services/advertisement.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/loop/time.h"
#include "engine/services/scripted_ad_provider.h"
#include "engine/services/video_panel_ad_provider.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// The tests install a provider, show a video and step frames by hand, which makes the frame a
// result arrives in exact.
class AdvertisementTest : public EngineFixture {
 protected:
  std::vector<ShowResult> results;
  // Filled together with `results`, so equal indexes belong to the same callback.
  std::vector<int> resultFrames;

  ShowOptions Recording() {
    // The callback captures the fixture, so it must not run after the test object is gone.
    return {[this](ShowResult r) {
      results.push_back(r);
      resultFrames.push_back(Time::frameCount());
    }};
  }
  // With no outcome the video stays open until the test calls Close.
  ScriptedAdProvider& Scripted(bool ready, std::optional<ShowResult> outcome) {
    auto provider = std::make_unique<ScriptedAdProvider>();
    provider->ready = ready;
    provider->outcome = outcome;
    // Taken before the move, since ownership passes to Advertisement. The reference holds until
    // another provider is installed.
    ScriptedAdProvider& p = *provider;
    Advertisement::SetProvider(std::move(provider));
    return p;
  }
  VideoPanelAdProvider& Panel(double length) {
    auto provider = std::make_unique<VideoPanelAdProvider>(length);
    VideoPanelAdProvider& p = *provider;
    Advertisement::SetProvider(std::move(provider));
    return p;
  }
};

TEST_F(AdvertisementTest, AnEngineStartsWithNoVideoAndAShowWithoutOneDoesNothing) {
  Step();
  EXPECT_FALSE(Advertisement::IsReady());
  EXPECT_FALSE(Advertisement::Show("p", Recording()));
  RunFor(0.5f);
  EXPECT_TRUE(results.empty());
}

TEST_F(AdvertisementTest, EachOutcomeArrivesInTheNextFrameNeverInsideTheShow) {
  // Each round installs a new provider and clears both records, so a result from one outcome can't
  // satisfy the next.
  for (ShowResult outcome : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
    results.clear();
    resultFrames.clear();
    Scripted(true, outcome);
    Step();
    // Read after the Step, so this is the frame of the Show call and one more Step makes it asked
    // + 1.
    const int asked = Time::frameCount();
    ASSERT_TRUE(Advertisement::Show("p", Recording()));
    EXPECT_TRUE(results.empty()) << "inside the show call";
    Step();
    ASSERT_EQ(results, std::vector<ShowResult>{outcome});
    EXPECT_EQ(resultFrames, std::vector<int>{asked + 1});
    // Runs on for more frames to catch a result delivered twice.
    RunFor(0.2f);
    EXPECT_EQ(results.size(), 1u) << "once";
  }
}

TEST_F(AdvertisementTest, OneVideoShowsAtATime) {
  ScriptedAdProvider& scripted = Scripted(true, std::nullopt);
  Step();
  ASSERT_TRUE(Advertisement::Show("first", Recording()));
  EXPECT_TRUE(Advertisement::IsShowing());
  EXPECT_FALSE(Advertisement::IsReady()) << "not ready while one shows";
  EXPECT_FALSE(Advertisement::Show("second", Recording()));
  RunFor(1.0f);
  EXPECT_TRUE(results.empty()) << "held open";
  ASSERT_TRUE(scripted.Close(ShowResult::Skipped));
  EXPECT_FALSE(Advertisement::IsShowing());
  EXPECT_TRUE(results.empty()) << "the result waits for the main-thread phase";
  Step();
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  // The refused second request did not reach the provider at all.
  EXPECT_EQ(scripted.shown, std::vector<std::string>{"first"});
}

TEST_F(AdvertisementTest, AReplacedProviderNeverDeliversItsVideosResult) {
  ScriptedAdProvider& old = Scripted(true, std::nullopt);
  Step();
  ASSERT_TRUE(Advertisement::Show("p", Recording()));
  auto fresh = std::make_unique<ScriptedAdProvider>();
  fresh->ready = true;
  // Moves the open video's state out before SetProvider destroys its owner, so it can still be
  // closed afterwards. `old` must not be used past this point.
  std::optional<ScriptedAdProvider> keep = std::move(old);  // the old provider is gone with SetProvider
  Advertisement::SetProvider(std::move(fresh));
  keep->Close(ShowResult::Finished);
  RunFor(0.2f);
  EXPECT_TRUE(results.empty());
  // The new provider is ready at once, so the abandoned video no longer counts as showing.
  EXPECT_TRUE(Advertisement::IsReady());
}

TEST_F(AdvertisementTest, ThePanelRunsItsLengthInRealTimeEvenWithTheGameStopped) {
  VideoPanelAdProvider& panel = Panel(2.0);
  // Game time stands still from here on, so a panel counting scaled time would stay open for good.
  Time::set_timeScale(0.0f);
  Step();
  EXPECT_TRUE(Advertisement::IsReady()) << "the player's provider always has a video";
  ASSERT_TRUE(Advertisement::Show("p", Recording()));
  ASSERT_TRUE(panel.panel());
  EXPECT_EQ(panel.panel()->SecondsLeft(), 2);
  RunFor(1.5f);
  ASSERT_TRUE(panel.panel()) << "still showing after 1.5 s";
  // About 0.5 s of the 2 s remain and the count still reads 1, so it rounds up.
  EXPECT_EQ(panel.panel()->SecondsLeft(), 1);
  EXPECT_TRUE(results.empty());
  // Asks for the panel afresh on each check, because the earlier pointer is no use once it closes.
  // The 1 s limit leaves room for the 0.5 s remaining.
  ASSERT_TRUE(RunUntil([&] { return !panel.panel(); }, 1.0f)) << "closes when its time is up";
  EXPECT_TRUE(results.empty()) << "the result comes the frame after it closed";
  Step();
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(AdvertisementTest, TheSkipKeyClosesThePanelAsSkipped) {
  VideoPanelAdProvider& panel = Panel(5.0);
  Step();
  ASSERT_TRUE(Advertisement::Show("p", Recording()));
  RunFor(1.0f);
  EXPECT_TRUE(panel.Skip());
  EXPECT_FALSE(panel.panel());
  EXPECT_FALSE(panel.Skip()) << "nothing left to skip";
  Step();
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  // Runs past the panel's 5 s length, so a timer that outlived the skip would show up as a second
  // result.
  RunFor(5.0f);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdvertisementTest, ScriptedModesNameTheirReadinessAndOutcome) {
  struct Case {
    const char* mode;
    bool ready;
    ShowResult outcome;
  };
  for (const Case& c : {Case{"ready", true, ShowResult::Finished}, Case{"skip", true, ShowResult::Skipped},
                        Case{"fail", true, ShowResult::Failed}}) {
    const auto p = ScriptedAdProvider::FromMode(c.mode);
    ASSERT_TRUE(p) << c.mode;
    EXPECT_EQ(p->ready, c.ready) << c.mode;
    EXPECT_EQ(p->outcome, c.outcome) << c.mode;
  }
  // This mode does give a provider, but one without a video, whereas an unknown mode gives no
  // provider.
  ASSERT_TRUE(ScriptedAdProvider::FromMode("none"));
  EXPECT_FALSE(ScriptedAdProvider::FromMode("none")->ready);
  EXPECT_FALSE(ScriptedAdProvider::FromMode("maybe"));
  EXPECT_FALSE(ScriptedAdProvider::FromMode(""));
}

}  // namespace
