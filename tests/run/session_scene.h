/*
 * Builds a whole playable scene in SetUp, steps the engine once so that the components start, and
 * only then subscribes to the event bus. From there the run's events are kept as short strings in
 * `events`, in the order they arrive, and mission saves are counted in `missionSaves`. A test
 * usually calls RunWithTotal, which starts a run and then empties both records, so that it sees
 * just what its own actions cause. Sounds are checked separately, by clip name, through the audio
 * log.
 */
#pragma once
// The game scene the run session's tests play in: the navigator over sixteen panels, the track, the
// player, the effects host, sound, the ads manager, the continue countdown and the later screens' parts.
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "progression/missions/mission_manager.h"
#include "run/session/game_session.h"
#include "services/ads/rewarded_ads_manager.h"
#include "ui/continue/continue_countdown.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/results/level_complete_panel.h"
#include "ui/results/mission_results_sequencer.h"
#include "ui/time/time_scale_controller.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_manager.h"

using SessionEvents = std::vector<std::string>;

// A game scene with everything the session reaches: the navigator over sixteen panels, the track, the
// player, the effects host, sound, and the later screens' components.
class SessionScene : public GameFixture {
 protected:
  engine::Ref<GameSession> session;
  engine::Ref<ScreenNavigator> navigator;
  engine::Ref<TrackManager> track;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<GameplayEffects> effects;
  engine::Ref<RewardedAdsManager> ads;
  engine::Ref<ContinueCountdown> countdown;
  engine::Ref<MissionManager> missions;
  engine::Ref<LevelCompletePanel> levelPanel;
  engine::Ref<TimeScaleController> timeScale;
  // Each entry is the event's numeric code as text, followed by "(amount,total)" when the event
  // carries an amount. Tests compare these strings, so a change of format here breaks their
  // expectations.
  SessionEvents events;
  int missionSaves = 0;  // mission file saves since the run started

  // The order matters: objects are created and their references wired, then one Step runs the
  // starts, then the listeners are added. A component that reads a reference in its start would
  // find it unset if the wiring came after the Step.
  void SetUp() override {
    GameFixture::SetUp();
    auto sound = engine::GameObject::Create("Sound");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<SoundManager>()->summaryClip = Clip("Audio/summary");

    navigator = engine::GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    // SettleScreens reads this same field, so the wait follows if the value is changed here.
    navigator->slideTime = 0.5f;
    navigator->fallbackClips.Add(Clip("Audio/whoosh"));
    // Panels are added in index order, Panel0 to Panel15, so a screen's number is also its
    // position in the list.
    for (int i = 0; i < 16; ++i) navigator->panels.Add(engine::GameObject::Create("Panel" + std::to_string(i))->AddComponent<ScreenPanel>());

    track = engine::GameObject::Create("Track")->AddComponent<TrackManager>();
    player = engine::GameObject::Create("Player")->AddComponent<PlayerCharacter>();
    // With nine units to a cell this is column 1, height level 1, row 5 (9/9, 9/9, 45/9). The cell
    // update comes after the move, so that it works from the new position and not from the origin.
    player->transform()->set_position({9, 9, 45});
    PlayerCharacter::UpdateCurrentCell(player);

    effects = engine::GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    effects->counterObject = engine::GameObject::Create("Counter")->transform();
    effects->popupText = engine::GameObject::Create("PopupText")->AddComponent<engine::Text>();
    effects->popupObject = engine::GameObject::Create("Popup");
    effects->catchObject = engine::GameObject::Create("Catch");
    effects->playerMarker = engine::GameObject::Create("Marker");
    effects->cloakEffect = engine::GameObject::Create("Cloak")->AddComponent<engine::ParticleSystem>();
    for (int i = 0; i < 4; ++i) effects->landingBursts.Add(engine::GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>());

    timeScale = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
    ads = engine::GameObject::Create("Ads")->AddComponent<RewardedAdsManager>();
    countdown = engine::GameObject::Create("Countdown")->AddComponent<ContinueCountdown>();
    missions = engine::GameObject::Create("Missions")->AddComponent<MissionManager>();
    levelPanel = engine::GameObject::Create("LevelPanel")->AddComponent<LevelCompletePanel>();
    levelPanel->bestTimeText = engine::GameObject::Create("BestTime")->AddComponent<engine::Text>();
    engine::GameObject::Create("Sequencer")->AddComponent<MissionResultsSequencer>();

    // The session is created last among the scene's components. Its references are filled in
    // before the Step below lets it start.
    session = engine::GameObject::Create("Session")->AddComponent<GameSession>();
    session->bestText = engine::GameObject::Create("Best")->AddComponent<engine::Text>();
    session->newBestObject = engine::GameObject::Create("NewBest");
    session->resultObject = engine::GameObject::Create("Result");
    session->coinEffect = engine::GameObject::Create("CoinEffect")->AddComponent<engine::ParticleSystem>();
    session->coinClip = Clip("Audio/coin");
    session->gameOverClip = Clip("Audio/gameover");
    session->continueClip = Clip("Audio/continue");
    session->noBestClip = Clip("Audio/nobest");
    session->summaryIcon = engine::GameObject::Create("Summary");

    Step();  // every Start: the navigator shows screen 0, the session creates its statistics
    // Subscribing after the Step keeps whatever the starts raise out of the records.
    auto bus = EventBus::Instance();
    for (GameEventId id : {GameEventId::RunStarted, GameEventId::RunHalted, GameEventId::RunResumed,
                           GameEventId::ScoreAdded, GameEventId::CoinsChanged, GameEventId::GoalReached}) {
      // The callback holds `this`, so it writes straight into the fixture's `events` and is valid
      // only while the fixture lives.
      bus->AddListener(id, GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
        std::string line = std::to_string(e.code());
        // Total is read only when Amount is present. An event with amount 5 and total 12 adds
        // "(5,12)" to its code; one without an amount is logged as the bare code.
        if (e.HasParam(EventKeys::Amount))
          line += "(" + std::to_string(e.GetParam<int>(EventKeys::Amount)) + "," +
                  std::to_string(e.GetParam<int>(EventKeys::Total)) + ")";
        events.push_back(line);
      }));
    }
    // Only messages that begin with "Missions saved" are counted; a MissionsStored event with
    // another message leaves the counter alone.
    bus->AddListener(GameEventId::MissionsStored, GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
      if (e.GetParam<std::string>(EventKeys::Message).starts_with("Missions saved")) ++missionSaves;
    }));
  }

  // Makes a new clip on each call, even for a name used before. The engine takes ownership through
  // the unique_ptr and hands back a reference to the base type; the cast down is valid because the
  // object was created as an AudioClip just here. The name is what OneShots later searches for.
  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    engine::Object& clip = engine().AdoptAsset(std::make_unique<engine::AudioClip>(name, 0.3f));
    return engine::Ref<engine::AudioClip>(static_cast<engine::AudioClip*>(&clip));
  }
  // Counts the one-shot plays of a clip by name in the current audio log. RunWithTotal itself
  // resets only `events` and `missionSaves`, so a test that starts a run first may want to compare
  // counts before and after.
  int OneShots(const std::string& clip) { return engine::AudioLog::Current().Count(engine::AudioEvent::Kind::PlayOneShot, clip); }

  // A run started a second in, with the given total.
  void RunWithTotal(int total) {
    // The run starts after a second of play, not in the first frame. A total of zero or less skips
    // AddScore altogether, and the records are emptied last, which drops the entries that the
    // start and the added score themselves produced.
    RunFor(1.0f);
    session->StartRun();
    if (total > 0) session->AddScore(total);
    events.clear();
    missionSaves = 0;
  }
  // Waits a little longer than one slide: 0.5 + 0.05 = 0.55 seconds with the time set in SetUp.
  // The margin carries the clock past the slide's end instead of stopping right on it.
  void SettleScreens() { RunFor(navigator->slideTime + 0.05f); }

  // Switches the track to level mode and makes the new level its current one. Only the id and
  // number are set here, so a test that needs more of the level fills it in through the returned
  // reference.
  engine::Ref<LevelDescriptor> ChosenLevel(const std::string& id, int number) {
    auto level = engine::GameObject::Create("Level")->AddComponent<LevelDescriptor>();
    level->SetId(id);
    level->SetNumber(number);
    track->IsLevelMode = true;
    track->Level = level;
    return level;
  }
};

