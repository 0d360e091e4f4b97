/*
 * Runs the game one frame at a time for a front end: Start builds the engine, loads the content
 * and enters the first scene, and Frame turns polled keys into input events and menu actions
 * before it steps the engine. Drawing goes through the render hook that Attach installs. Keys pass
 * along a chain of takers (video panel or leaderboard, then picker, then prize draw), and the
 * mapper sees only what they leave. A failed scene load is kept as text in failure_, which stops
 * further frames. Start or Attach has to come before Frame has any effect.
 */
#include "app/game_host.h"

#include "app/carousel_keys.h"
#include "app/content_types.h"
#include "app/input_phase.h"
#include "app/prize_draw_keys.h"
#include "app/view_builder.h"
#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/loop/application.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/object.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "engine/services/social/social.h"
#include "engine/services/video_panel_ad_provider.h"
#include "engine/ui/ui_system.h"
#include "entities/debug/developer_tools.h"
#include "progression/bootstrap/game_bootstrap.h"
#include "run/checks/track_content_check.h"
#include "run/session/game_session.h"
#include "services/cloud/cloud_debug_hotkeys.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/hud/collectible_target_icon.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/prize/prize_draw_panel.h"
#include "world/levels/level_catalog_asset.h"

namespace app {

// The mapper's callback captures this, which stays valid because the host can be neither copied
// nor moved.
GameHost::GameHost(FrontEnd& frontEnd) : frontEnd_(frontEnd), mapper_([this] { return PressPoint(); }) {}

// The render hook captures this, so it is cleared first; an attached engine lives on and would
// otherwise call into a destroyed host. That engine must still exist at this point. Finish runs
// only for an engine the host owns, and before the reset, because it needs the scene's objects
// alive.
GameHost::~GameHost() {
  if (engine_) engine_->renderHook = nullptr;
  if (owned_) Finish();
  owned_.reset();
}

engine::Engine& GameHost::engine() {
  if (!engine_) throw engine::InvalidOperationException("GameHost: the game has not started");
  return *engine_;
}

// A host without an engine counts as stopped, which is why Frame does nothing before Start or
// Attach.
bool GameHost::stopped() const { return !engine_ || engine_->stopped() || !failure_.empty(); }

// Keeps the first failure only: once failure_ has text, later errors are ignored. Rethrowing the
// stored exception recovers its type, so a content error is listed issue by issue while any other
// becomes a single description. The scene's name is added last in each case.
void GameHost::CheckSceneLoad() {
  const std::exception_ptr error = engine_ ? engine_->sceneLoadError() : nullptr;
  if (!failure_.empty() || !error) return;
  try {
    std::rethrow_exception(error);
  } catch (const engine::ContentError& e) {
    for (const engine::ContentIssue& issue : e.issues()) failure_ += issue.ToString() + "\n";
  } catch (const std::exception& e) {
    failure_ = engine::DescribeException(e) + "\n";
  } catch (...) {
    failure_ = "an unknown error\n";
  }
  failure_ += "the scene '" + engine_->activeScene().name + "' does not load (see --check-content)";
}

void GameHost::Attach(engine::Engine& running) {
  engine_ = &running;
  engine_->renderHook = [this] {
    picker_.Sync();
    frontEnd_.Draw(BuildView(size_, menu_, &picker_));
  };
}

int GameHost::Start(const Options& options, std::string& error) {
  owned_ = std::make_unique<engine::Engine>(engine::EngineConfig{engine::DataFolder::Path()});
  engine_ = owned_.get();
  GameBootstrap::developerKeys = options.developer;
  CloudDebugHotkeys::developerKeys = options.developer;
  DeveloperTools::enabled = options.developer;
  engine::Advertisement::SetProvider(MakeAdProvider(options));
  // Registration comes before the build is loaded, since the content names these types.
  RegisterContentTypes(engine::TypeRegistry::Global());
  const std::string contentDir = options.contentDir.value_or(DefaultContentDir());
  try {
    engine::ContentLoader::LoadBuild(contentDir);
  } catch (const engine::ContentError& e) {
    for (const engine::ContentIssue& issue : e.issues()) error += issue.ToString() + "\n";
    error += "the content in " + contentDir + " does not load (see --check-content)";
    return 1;
  }
  if (engine_->buildList.empty()) {
    error = "the content in " + contentDir + " lists no scenes";
    return 1;
  }
  // A scene asked for by name needs only a builder; it does not have to be in the build list.
  const std::string first = options.scene.value_or(engine_->buildList.front());
  if (!engine_->sceneBuilders.count(first)) {
    error = "the content in " + contentDir + " has no scene '" + first + "'";
    return 1;
  }
  // This has to follow the content load, which supplies the catalogue, and precede the first
  // scene, which would otherwise start without the chosen level.
  if (options.level && !ChooseLevel(options.level.value(), error)) return 2;
  Attach(*engine_);
  engine::Debug::Log("brindlefox: content " + contentDir + ", data " + engine::DataFolder::Path() + ", first scene " + first);
  engine_->LoadSceneNow(first);
  // A failed load is picked up from the error the engine stores, and becomes exit code 2 below.
  CheckSceneLoad();
  if (!failure_.empty()) {
    error = failure_;
    return 2;
  }
  // Finish sends the matching loss of focus.
  for (const auto& behaviour : engine::Object::FindObjectsOfType<engine::MonoBehaviour>())
    engine::GuardedCall([&] { behaviour->OnApplicationFocus(true); });
  return 0;
}

std::unique_ptr<engine::AdProvider> GameHost::MakeAdProvider(const Options& options) {
  // A headless run plays as a device without videos unless told otherwise, so a replay's catch ends where
  // it always did.
  if (options.ads || options.headless) {
    // An explicit mode wins over the headless default of "none". When FromMode gives nothing for
    // the mode, control falls through to the video panel, even in a headless run.
    if (auto scripted = engine::ScriptedAdProvider::FromMode(options.ads.value_or("none")))
      return std::make_unique<engine::ScriptedAdProvider>(std::move(scripted.value()));
  }
  return std::make_unique<engine::VideoPanelAdProvider>();
}

engine::FolderLock GameHost::ClaimDataFolder(const std::string& folder) {
  return engine::ClaimDataFolder(folder, {engine::PlayerPrefs::FileName(), PlayerProgress::FileName()});
}

bool GameHost::ChooseLevel(const std::string& id, std::string& error) {
  engine::Ref<LevelCatalogAsset> catalog;
  try {
    catalog = engine::Resources::Load<LevelCatalogAsset>(TrackContentCheck::CatalogPath);
  } catch (const std::exception& e) {
    error = "--level: the level catalogue does not load: " + std::string(e.what());
    return false;
  }
  if (catalog == nullptr) {
    error = "--level: the content has no level catalogue (" + TrackContentCheck::CatalogPath + ")";
    return false;
  }
  std::string known;
  for (const auto& set : catalog->sets) {
    if (set == nullptr) continue;
    // Ids are assigned before this set's levels are compared, since both the match and the list in
    // the error read them.
    set->AssignLevelIds();
    for (const auto& level : set->levels) {
      if (level == nullptr) continue;
      // The search follows catalogue order and stops at the first match, so of two levels sharing
      // a name the earlier one wins. The two statics below change only on a match; a failed choice
      // leaves them as they were.
      if (level->Id() == id || level->gameObject()->name() == id) {
        GameConstants::chosenLevel = level;
        GameConstants::inTutorial = false;
        return true;
      }
      known += (known.empty() ? "" : " ") + level->Id();
    }
  }
  error = "--level: no level '" + id + "' in the catalogue (levels: " + (known.empty() ? "none" : known) + ")";
  return false;
}

void GameHost::Frame(double now, double dt) {
  if (stopped()) return;
  size_ = frontEnd_.BeginFrame();
  std::vector<KeyEvent> keys = frontEnd_.PollInput(now);
  // The two overlays are alternatives: while a video panel shows, the leaderboard gets no keys
  // even if it is open too.
  if (auto* videos = engine::Advertisement::ProviderAs<engine::VideoPanelAdProvider>(); videos && videos->panel())
    keys = VideoPanelKeys(*videos, keys);
  else if (engine::Social::ShownLeaderboard())
    keys = LeaderboardKeys(keys);
  // An open picker takes the arrows, enter and escape before the menu and the swipes see them.
  engine::GuardedCall([&] { keys = picker_.TakeKeys(keys); });
  // A running prize draw takes space and enter as taps on its box.
  engine::GuardedCall([&] { keys = PrizeDrawKeys(keys); });
  // Without a navigator nothing blocks swipes; with one, only the screens the game reads swipes on.
  bool swipesLive = true;
  // The button list is renewed before FollowCarousel, so that a focus change applies to the
  // buttons now on screen. Passing false to ReadSessionState keeps this per-frame read from
  // loading the saved progress.
  engine::GuardedCall([&] {
    menu_.SetButtons(MenuDriver::ActiveButtons(ActiveScreenRoots()));
    FollowCarousel();
    const GameState state = ReadSessionState(false);
    swipesLive = !state.hasScreens || SwipesLive(state.screen);
  });
  // Events are queued and actions applied before the engine steps, so the step below already has
  // this frame's input, including the work that actions put off to the input phase.
  MappedFrame mapped = mapper_.Frame(keys, swipesLive);
  for (const engine::InputEvent& e : mapped.events) engine_->inputFeed().Queue(e, 0);
  for (AppAction action : mapped.actions) Apply(action);
  engine_->Frame(dt);
  // Checked after the step because the game may have changed scene during it. A failure makes
  // stopped() true, and the next Frame returns at once.
  CheckSceneLoad();
}

// Keeps the order of the keys it passes on. For S down, Q down, A up it calls Skip once and
// returns Q down, A up.
std::vector<KeyEvent> GameHost::VideoPanelKeys(engine::VideoPanelAdProvider& videos, const std::vector<KeyEvent>& keys) {
  std::vector<KeyEvent> passed;
  for (const KeyEvent& key : keys) {
    // Releases still reach the game, so a key held into the video is not left down behind it.
    if (!key.down || key.key == engine::KeyCode::Q) passed.push_back(key);
    else if (key.key == engine::KeyCode::S || key.key == engine::KeyCode::Escape) videos.Skip();
  }
  return passed;
}

// Only the press of escape or enter closes the board; their releases pass through like all others.
std::vector<KeyEvent> GameHost::LeaderboardKeys(const std::vector<KeyEvent>& keys) {
  std::vector<KeyEvent> passed;
  for (const KeyEvent& key : keys) {
    if (!key.down || key.key == engine::KeyCode::Q) passed.push_back(key);
    else if (key.key == engine::KeyCode::Escape || key.key == engine::KeyCode::Return) engine::Social::CloseLeaderboardUI();
  }
  return passed;
}

// Menu actions act on the driver at once, while those that touch the carousel, the session or the
// HUD icon go through RunInInputPhase.
void GameHost::Apply(AppAction action) {
  switch (action) {
    case AppAction::MenuNext: menu_.Next(); break;
    case AppAction::MenuPrevious: menu_.Previous(); break;
    case AppAction::MenuPress: menu_.Press(); break;
    case AppAction::Pause: TogglePause(); break;
    case AppAction::UsePowerUp: UsePowerUp(); break;
    case AppAction::Quit: engine::Application::Quit(); break;
    case AppAction::CarouselBack: RunInInputPhase([] { StepCarousel(-1); }); break;
    case AppAction::CarouselForward: RunInInputPhase([] { StepCarousel(1); }); break;
  }
}

namespace {
// Escape leaves the set and level lists as their Back buttons do.
bool IsListScreen(int screen) {
  return screen == static_cast<int>(ScreenId::LevelSets) || screen == static_cast<int>(ScreenId::Levels);
}

// Escape leaves the costume screen as its Back button does: the screen shrinks away only when the
// navigator takes the Back.
void LeaveCostumes() {
  // The navigator is used without a null check: TogglePause gets here only when state.hasScreens
  // is set, which means ReadSessionState found one.
  if (!ScreenNavigator::Instance()->Back()) return;
  if (engine::Ref<CostumeSelectionScreen> costumes = CostumeSelectionScreen::Instance(); costumes != nullptr)
    costumes->Hide();
}

// Escape leaves the prize draw as its close button does: not while a draw runs.
void ClosePrizeDraw() {
  if (engine::Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance(); panel != nullptr) panel->Close();
}
}  // namespace

void GameHost::TogglePause() {
  RunInInputPhase([] {
    engine::Ref<GameSession> session = GameSession::Instance();
    // Read inside the callback, so the choice rests on the screen current when the input phase
    // runs, not when the key was polled.
    const GameState state = ReadSessionState(false);
    if (session == nullptr || !state.hasScreens) return;
    if (state.screen == static_cast<int>(ScreenId::RunHud)) session->QuitRun();
    else if (state.screen == static_cast<int>(ScreenId::Pause)) session->ResumeRun();
    else if (IsListScreen(state.screen)) ScreenNavigator::Instance()->Back();
    else if (state.screen == static_cast<int>(ScreenId::Costumes)) LeaveCostumes();
    else if (state.screen == static_cast<int>(ScreenId::PrizeDraw)) ClosePrizeDraw();
  });
}

void GameHost::UsePowerUp() {
  RunInInputPhase([] {
    engine::Ref<CollectibleTargetIcon> icon = CollectibleTargetIcon::Instance();
    const GameState state = ReadSessionState(false);
    if (icon == nullptr || state.screen != static_cast<int>(ScreenId::RunHud)) return;
    icon->OnClick();
  });
}

// Moves the cursor only when the carousel or its selection differs from the last call. While the
// selection stays at 2 the player can move the cursor elsewhere undisturbed; a change to 3 focuses
// once. When the carousel goes away the memory falls back to null and -1, so its return focuses
// again.
void GameHost::FollowCarousel() {
  const engine::Ref<ItemCarousel> carousel = ActiveCarousel();
  const int selected = carousel != nullptr ? carousel->selected : -1;
  if (carousel != followed_ || selected != followedSelection_) {
    if (carousel != nullptr) menu_.Focus(SelectedSlotButton(carousel));
    followed_ = carousel;
    followedSelection_ = selected;
  }
}

// The flag makes repeat calls harmless: an explicit Finish followed by the destructor sends the
// focus loss and saves once. Behaviours are told before the save, so preferences they set in
// response are included in it.
void GameHost::Finish() {
  if (finished_ || !engine_) return;
  finished_ = true;
  for (const auto& behaviour : engine::Object::FindObjectsOfType<engine::MonoBehaviour>())
    engine::GuardedCall([&] { behaviour->OnApplicationFocus(false); });
  engine::GuardedCall([] { engine::PlayerPrefs::Save(); });
}

engine::Vector2 GameHost::PressPoint() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 centre(w * 0.5f, h * 0.5f);
  // A press on a button would click it instead of swiping: land where no UI graphic takes the pointer.
  engine::UiSystem* ui = engine_ ? engine_->FindSubsystem<engine::UiSystem>() : nullptr;
  if (!ui) return centre;
  // Fractions of the screen's width and height, tried in order from the centre outwards. On a 1000
  // by 500 screen with a graphic over the centre, the next point tried is (500, 200).
  static constexpr float kSpots[][2] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}, {0.3f, 0.5f}, {0.7f, 0.5f},
                                        {0.5f, 0.3f}, {0.5f, 0.7f}, {0.3f, 0.3f}, {0.7f, 0.7f}};
  for (const auto& spot : kSpots) {
    const engine::Vector2 p(w * spot[0], h * spot[1]);
    if (ui->RaycastTopmost(p) == nullptr) return p;
  }
  // With every spot covered the press lands on the centre after all, where a graphic may take it.
  return centre;
}

}  // namespace app
