// Where the runners' rewarded videos come from, and the player's video panel in the front end: the keys
// it takes while it shows and what the terminal draws for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "app/game_host.h"
#include "app/menu_driver.h"
#include "app/options.h"
#include "app/terminal_front_end.h"
#include "app/view_builder.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "engine/services/video_panel_ad_provider.h"

using namespace engine;

namespace {

TEST(AdOption, TakesTheFourScriptedModesOnly) {
  // Each accepted mode must come back from the parser unchanged.
  for (const std::string mode : {"ready", "none", "skip", "fail"})
    EXPECT_EQ(app::ParseOptions({"--ads", mode}).ads, mode);
  // The second case gives the option without a value, so its back() is the option itself.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ads", "maybe"}, std::vector<std::string>{"--ads"}}) {
    try {
      app::ParseOptions(bad);
      // Reached only when nothing was thrown. It does not return, so the other case still runs; an
      // exception of another type would escape the catch and fail the test.
      ADD_FAILURE() << "accepted " << bad.back();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("--ads"), std::string::npos) << e.what();
    }
  }
}

TEST(AdOption, HeadlessFindsNoVideoUnlessToldAndTheTerminalPlaysItsPanel) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool panel;
    bool ready;
    // Empty for the panel, which has no scripted outcome to compare.
    std::optional<ShowResult> outcome;
  };
  // Being ready and the outcome are separate: plain headless holds Finished but is never ready,
  // while a scripted fail is ready and fails only when shown. Naming a mode also replaces the
  // terminal's panel with the scripted provider.
  const Case cases[] = {{"headless", {"--headless"}, false, false, ShowResult::Finished},
                        {"headless skip", {"--headless", "--ads", "skip"}, false, true, ShowResult::Skipped},
                        {"terminal", {}, true, true, std::nullopt},
                        {"terminal fail", {"--ads", "fail"}, false, true, ShowResult::Failed}};
  for (const Case& c : cases) {
    std::unique_ptr<AdProvider> provider = app::GameHost::MakeAdProvider(app::ParseOptions(c.args));
    EXPECT_EQ(dynamic_cast<VideoPanelAdProvider*>(provider.get()) != nullptr, c.panel) << c.name;
    EXPECT_EQ(provider->IsReady(""), c.ready) << c.name;
    // Null for the panel provider, so the terminal row skips this check.
    if (auto* scripted = dynamic_cast<ScriptedAdProvider*>(provider.get())) {
      EXPECT_EQ(scripted->outcome, c.outcome) << c.name;
    }
  }
}

TEST(VideoPanelKeys, TheSkipKeysSkipQuitStillQuitsAndEveryOtherPressIsSwallowed) {
  using app::KeyEvent;
  // A skip closes the panel, so each key gets a provider and a result list of its own.
  for (KeyCode skip : {KeyCode::S, KeyCode::Escape}) {
    VideoPanelAdProvider videos;
    std::vector<ShowResult> closed;
    videos.Show("p", [&](ShowResult r) { closed.push_back(r); });
    // The flag is true for a press and false for a release. Of the four events the Up press and
    // Return are dropped; the Up release passes, so a key held when the panel opened does not stay
    // held, and Q passes so that quitting works. The order is kept.
    const std::vector<KeyEvent> keys = {{KeyCode::UpArrow, true}, {KeyCode::Return, true}, {KeyCode::UpArrow, false},
                                        {KeyCode::Q, true}};
    EXPECT_EQ(app::GameHost::VideoPanelKeys(videos, keys),
              (std::vector<KeyEvent>{{KeyCode::UpArrow, false}, {KeyCode::Q, true}}));
    EXPECT_TRUE(videos.panel()) << "no skip yet";
    // The skip press is swallowed too, so Escape does not also reach the menu behind the panel.
    EXPECT_TRUE(app::GameHost::VideoPanelKeys(videos, {{skip, true}}).empty());
    EXPECT_FALSE(videos.panel());
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(closed, std::vector<ShowResult>{ShowResult::Skipped});
  }
}

class VideoPanelView : public GameFixture {};

TEST_F(VideoPanelView, TheViewCarriesThePanelWhileItShowsAndTheTerminalSaysItsSecondsAndKeys) {
  auto owned = std::make_unique<VideoPanelAdProvider>(3.0);
  // Taken before the move below, which leaves owned empty. The reference holds only as long as
  // Advertisement keeps this provider.
  VideoPanelAdProvider& videos = *owned;
  Advertisement::SetProvider(std::move(owned));
  Step();
  app::MenuDriver menu;
  EXPECT_FALSE(app::BuildView({13, 20}, menu).video);
  ASSERT_TRUE(Advertisement::Show("p", {}));
  RunFor(0.5f);
  const auto view = app::BuildView({13, 20}, menu);
  ASSERT_TRUE(view.video);
  // After 0.5 of 3 seconds 2.5 are left, and the view says 3, not 2.
  EXPECT_EQ(view.video->secondsLeft, 3);
  const std::vector<std::string> lines = app::TerminalFrontEnd::VideoLines(view.video.value());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ends in 3 s"), lines.end());
  bool namesSkip = false;
  for (const std::string& line : lines) namesSkip = namesSkip || line.find("s or esc skips") != std::string::npos;
  EXPECT_TRUE(namesSkip);
  // 0.5 + 2.6 makes 3.1 seconds, just past the video's 3, so the panel closes by itself with no
  // key pressed.
  RunFor(2.6f);
  EXPECT_FALSE(videos.panel());
  EXPECT_FALSE(app::BuildView({13, 20}, menu).video);
}

}  // namespace
