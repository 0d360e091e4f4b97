#pragma once
// The game as its runners drive it: an engine with the game's content, the first scene, and one frame at
// a time fed with a front end's keys (mapped by InputMapper, the menu by MenuDriver) and drawn through the
// front end from the render hook. The headless runner and the terminal run differ only in their clock,
// their front end and their data folder.
#include <memory>
#include <optional>
#include <string>

#include "app/front_end.h"
#include "app/game_state.h"
#include "ui/lists/item_carousel.h"
#include "app/input_mapper.h"
#include "app/menu_driver.h"
#include "app/picker_driver.h"
#include "app/options.h"
#include "engine/loop/engine.h"
#include "engine/persist/folder_lock.h"
#include "engine/services/video_panel_ad_provider.h"

namespace app {

class GameHost {
 public:
  explicit GameHost(FrontEnd& frontEnd);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Makes the engine, loads the content, chooses options.level and starts the first scene (options.scene,
  // else the build's first). The data folder, the log and the seeds are the caller's. Returns 0, or the
  // exit code with `error` set: 1 when the content's build list does not load, 2 for an unknown level or
  // a first scene that fails to load (see failure()).
  int Start(const Options& options, std::string& error);
  // Drives an engine that already runs a scene (the tests' fixture) instead of making one.
  void Attach(engine::Engine& running);

  // One frame: polls the front end at `now`, applies the keys, runs the engine for `dt` seconds.
  void Frame(double now, double dt);
  // True once the game quit or a scene failed to load.
  bool stopped() const;
  // Empty, or the lines naming each faulty file and field of a scene that failed to load, then the scene:
  // such a run ends with exit code 2.
  const std::string& failure() const { return failure_; }
  // Tells the scene the game loses focus (play time is kept) and flushes the preferences.
  void Finish();

  engine::Engine& engine();
  GameState State() const { return ReadGameState(); }
  const MenuDriver& menu() const { return menu_; }
  const PickerDriver& picker() const { return picker_; }

  // Claims the data folder for this process with the game's saved files (engine::ClaimDataFolder): the
  // lock to hold for the whole run. Throws IOException with the one line to show when the run must not start.
  static engine::FolderLock ClaimDataFolder(const std::string& folder);
  // The rewarded videos' provider for these options: the scripted one of --ads, the scripted one with no
  // video for a headless run, else the player's video panel.
  static std::unique_ptr<engine::AdProvider> MakeAdProvider(const Options& options);
  // While the video panel shows, the keys it takes: s or escape skips it, q still quits, and every other
  // press is swallowed (releases pass, so nothing stays held).
  // While the social platform's leaderboard shows, the keys it takes: escape or enter closes it, q still
  // quits, and every other press is swallowed (releases pass).
  static std::vector<KeyEvent> LeaderboardKeys(const std::vector<KeyEvent>& keys);
  static std::vector<KeyEvent> VideoPanelKeys(engine::VideoPanelAdProvider& videos, const std::vector<KeyEvent>& keys);

  // The game's own pause, in the next input phase: on the run HUD the session pauses the run, on the
  // pause screen it resumes it; on the set and level lists and the costume screen it goes back a screen,
  // and on the prize draw when no draw runs; elsewhere nothing.
  static void TogglePause();
  // As a tap on the HUD's power-up icon, in the next input phase, while the run HUD is current; a use
  // that succeeds tells the HUD line what the badge counts.
  void UsePowerUp();
  // The level with this id in the level catalogue (by its id, e.g. level_meadow_0, or its resource name,
  // e.g. meadow_1) as the level the game scene runs; false with `error` listing the ids when none matches.
  static bool ChooseLevel(const std::string& id, std::string& error);

 private:
  engine::Vector2 PressPoint() const;
  void Apply(AppAction action);
  void CheckSceneLoad();
  // A carousel's new selection, or a carousel newly on screen, takes the menu cursor to its slot.
  void FollowCarousel();

  FrontEnd& frontEnd_;
  std::unique_ptr<engine::Engine> owned_;
  engine::Engine* engine_ = nullptr;
  InputMapper mapper_;
  MenuDriver menu_;
  PickerDriver picker_;
  ViewSize size_;
  bool finished_ = false;
  engine::Ref<ItemCarousel> followed_;
  int followedSelection_ = -1;
  std::string failure_;
};

}  // namespace app
