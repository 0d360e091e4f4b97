/*
 * Makes the UI's component types known to the type registry and fills the screen hooks, the
 * function slots through which play code reaches screens, slow time and HUD targets.
 * RegisterUiTypes is the entry point; it runs three helpers for the mission result, costume and
 * offer groups, then assigns the remaining hooks. The hooks capture nothing and look up their
 * instance on each call, so they stay valid when a scene replaces the object. Without an instance
 * they do nothing or return a fallback, except fallbackClips, which needs a navigator. Two reset
 * hooks put static state back.
 */
#include "ui/ui_types.h"

#include "engine/loop/engine.h"
#include "entities/effects/screen_hooks.h"
#include "progression/missions/mission_panel.h"
#include "ui/continue/continue_countdown.h"
#include "ui/continue/continue_offer.h"
#include "ui/costumes/costume_picker_panel.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/costumes/costume_variant_registrar.h"
#include "ui/hud/coin_counter.h"
#include "ui/hud/coin_gain_label.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/hud/collectible_target_icon.h"
#include "ui/hud/hud_counter_badge.h"
#include "ui/hud/placeholder_behaviour_b.h"
#include "ui/hud/placeholder_behaviour_c.h"
#include "ui/hud/score_counter.h"
#include "ui/hud/world_marker.h"
#include "ui/lists/indexed_button.h"
#include "ui/lists/item_carousel.h"
#include "ui/lists/item_count_badge.h"
#include "ui/lists/level_list_view.h"
#include "ui/lists/level_row.h"
#include "ui/lists/set_list_view.h"
#include "ui/lists/set_row.h"
#include "ui/lists/star_counter.h"
#include "ui/lists/variant_button_list.h"
#include "ui/menu/ad_continue_button.h"
#include "ui/menu/back_if_current_button.h"
#include "ui/menu/blinking_prompt.h"
#include "ui/menu/draw_price_label.h"
#include "ui/menu/home_button.h"
#include "ui/menu/leaderboard_button.h"
#include "ui/menu/level_list_button.h"
#include "ui/menu/next_level_button.h"
#include "ui/menu/pause_button.h"
#include "ui/menu/placeholder_behaviour.h"
#include "ui/menu/player_action_button.h"
#include "ui/menu/progress_reload_button.h"
#include "ui/menu/quit_button.h"
#include "ui/menu/restart_button.h"
#include "ui/menu/scene_loader.h"
#include "ui/menu/share_score_button.h"
#include "ui/hints/gesture_hint_overlay.h"
#include "ui/hints/hint_trigger.h"
#include "ui/missions/mission_list_view.h"
#include "ui/offers/boost_offer_opener.h"
#include "ui/offers/boost_offer_panel.h"
#include "ui/offers/power_up_purchase_button.h"
#include "ui/offers/revive_offer_opener.h"
#include "ui/offers/revive_offer_panel.h"
#include "ui/navigator/data_only_behaviour.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/navigator/screen_panel.h"
#include "ui/navigator/screen_switch_on_start.h"
#include "ui/prize/prize_box.h"
#include "ui/prize/prize_draw_panel.h"
#include "ui/prize/prize_slot_view.h"
#include "ui/rating/rate_prompt.h"
#include "ui/results/level_complete_panel.h"
#include "ui/results/mission_card_slider.h"
#include "ui/results/mission_completion_banner.h"
#include "ui/results/mission_results_sequencer.h"
#include "ui/settings/extra_option_toggle.h"
#include "ui/settings/music_toggle.h"
#include "ui/settings/setting_toggle_button.h"
#include "ui/settings/sound_effects_toggle.h"
#include "ui/time/run_timer_label.h"
#include "ui/time/time_format.h"
#include "ui/time/time_scale_controller.h"

namespace {
void RegisterMissionResultTypes(engine::TypeRegistry& registry) {
  registry.Register<MissionCardSlider>().Register<MissionCompletionBanner>();
}

// The costume screen dresses every new player character in the stored costume.
void RegisterCostumeTypes(engine::TypeRegistry& registry) {
  registry.Register<CostumeVariantRegistrar>();
  // Only the function is stored now; the costume screen is looked up when the hook is called, so
  // none has to exist during registration.
  ScreenHooks::restoreCostume = [] {
    if (engine::Ref<CostumeSelectionScreen> screen = CostumeSelectionScreen::Instance(); screen != nullptr)
      screen->RestoreSelection();
  };
}

// The power-up purchase, the two offer screens and their openers, the rating prompt and the first run's
// gesture hints. The in-level offer triggers below reach the openers through the screen hooks.
void RegisterOfferTypes(engine::TypeRegistry& registry) {
  registry.Register<PowerUpPurchaseButton>()
      .Register<OfferPanel>()
      .Register<BoostOfferPanel>()
      .Register<ReviveOfferPanel>()
      .Register<BoostOfferOpener>()
      .Register<ReviveOfferOpener>()
      .Register<RatePrompt>()
      .Register<GestureHintOverlay>()
      .Register<HintTrigger>();
  // The instance check comes first and && stops there, so Open is not reached without an opener.
  // The caller gets false both in that case and when Open itself returns false.
  ScreenHooks::openBoostOffer = [](int roll, int offerIndex) {
    return BoostOfferOpener::Instance() != nullptr && BoostOfferOpener::Open(roll, offerIndex);
  };
  ScreenHooks::openReviveOffer = [](int roll, int wanted) {
    return ReviveOfferOpener::Instance() != nullptr && ReviveOfferOpener::Open(roll, wanted);
  };
  // These three values are static, so destroying the panels does not clear them. The reset empties
  // both offers and sets lastKind back to -1, so nothing from before the reset carries over.
  engine::Engine::AddResetHook("OfferPanels.state", [] {
    BoostOfferPanel::Offer() = {};
    ReviveOfferPanel::Offer() = {};
    HintTrigger::lastKind = -1;
  });
}
}  // namespace

void RegisterUiTypes(engine::TypeRegistry& registry) {
  // A new component needs its own entry in one of these chains or helpers; deriving from a
  // registered type does not add it.
  registry.Register<ScreenNavigator>()
      .Register<ScreenPanel>()
      .Register<ScreenSwitchOnStart>()
      .Register<DataOnlyBehaviour>()
      .Register<TimeScaleController>()
      .Register<ContinueCountdown>()
      .Register<ContinueOffer>()
      .Register<LevelCompletePanel>()
      .Register<MissionResultsSequencer>()
      .Register<SetListView>()
      .Register<CostumeSelectionScreen>()
      .Register<CostumePickerPanel>()
      .Register<PrizeDrawPanel>()
      .Register<PrizeBox>()
      .Register<PrizeSlotView>()
      .Register<MissionListView>();
  RegisterMissionResultTypes(registry);
  // This call and the next assign hooks besides registering types, so dropping one would also
  // leave its hooks unset.
  RegisterCostumeTypes(registry);
  RegisterOfferTypes(registry);
  registry.Register<TimeFormat>()
      .Register<RunTimerLabel>()
      .Register<SettingToggleButton>()
      .Register<MusicToggle>()
      .Register<SoundEffectsToggle>()
      .Register<ExtraOptionToggle>();
  registry.Register<SceneLoader>()
      .Register<QuitButton>()
      .Register<PauseButton>()
      .Register<HomeButton>()
      .Register<RestartButton>()
      .Register<ProgressReloadButton>()
      .Register<NextLevelButton>()
      .Register<LevelListButton>()
      .Register<ShareScoreButton>()
      .Register<LeaderboardButton>()
      .Register<PlayerActionButton>()
      .Register<AdContinueButton>()
      .Register<BackIfCurrentButton>()
      .Register<DrawPriceLabel>()
      .Register<BlinkingPrompt>()
      .Register<PlaceholderBehaviour>();
  // Five of these, the coin counter, gain label, badge, target icon and world marker, are also
  // reached by the hooks below through their Instance().
  registry.Register<CoinCounter>()
      .Register<ScoreCounter>()
      .Register<CoinGainLabel>()
      .Register<HudCounterBadge>()
      .Register<CoinShortageShake>()
      .Register<CollectibleTargetIcon>()
      .Register<WorldMarker>()
      .Register<PlaceholderBehaviourB>()
      .Register<PlaceholderBehaviourC>();
  // The set and level lists, the carousel they scroll in and its buttons.
  registry.Register<ItemCarousel>()
      .Register<IndexedButton>()
      .Register<VariantButtonList>()
      .Register<LevelListView>()
      .Register<LevelRow>()
      .Register<SetRow>()
      .Register<StarCounter>()
      .Register<ItemCountBadge>();
  // Play below asks the navigator whether swipes count and for its fallback clips, and the time scale for
  // slow motion and the slow hold.
  ScreenHooks::inputBlocked = [] {
    // A missing navigator counts as blocked, so swipes are ignored until one exists.
    engine::Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
    return navigator == nullptr || navigator->IsInputBlocked();
  };
  // Without the written return type the lambda would return a copy of the clips. The reference
  // points into the live navigator, so call this only while one exists and do not keep the result
  // beyond its life.
  ScreenHooks::fallbackClips = []() -> const ScreenHooks::Clips& { return ScreenNavigator::Instance()->fallbackClips; };
  // The request is dropped when there is no controller, and StartSlowMotion also ignores it while
  // a slow hold is on.
  ScreenHooks::slowMotion = [](float scale, float seconds) {
    if (engine::Ref<TimeScaleController> time = TimeScaleController::Instance(); time != nullptr)
      time->StartSlowMotion(scale, seconds);
  };
  // The pointer serves only as an identity and is never dereferenced by the controller. The same
  // pointer has to come back through releaseSlowTime, or the hold lasts until Resume clears them
  // all.
  ScreenHooks::holdSlowTime = [](const void* source) {
    if (engine::Ref<TimeScaleController> time = TimeScaleController::Instance(); time != nullptr) time->Hold(source);
  };
  ScreenHooks::releaseSlowTime = [](const void* source) {
    if (engine::Ref<TimeScaleController> time = TimeScaleController::Instance(); time != nullptr)
      time->Release(source);
  };
  // This is the scale a hold aims for, 0.25 by default, not the engine's current scale, which may
  // still be easing toward it. Without a controller the answer is 0.
  ScreenHooks::slowHoldScale = [] {
    engine::Ref<TimeScaleController> time = TimeScaleController::Instance();
    return time != nullptr ? time->pauseScale : 0.0f;
  };
  // The result tells whether the callback was handed on. On false it has not been run and will not
  // be, so the work stays with the caller.
  ScreenHooks::showLoadingThen = [](std::function<void()> whenShown) {
    engine::Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
    if (navigator == nullptr) return false;
    // The callback is moved away here, so nothing may use whenShown after this line.
    navigator->SwitchTo(ScreenId::Loading, true, true, std::move(whenShown));
    return true;
  };
  // An empty result means there is no counter, which keeps that case apart from a real target at
  // the origin. The return type is spelled out because a lambda cannot deduce one type from both
  // nullopt and a point.
  ScreenHooks::coinTarget = []() -> std::optional<engine::Vector3> {
    engine::Ref<CoinCounter> counter = CoinCounter::Instance();
    if (counter == nullptr) return std::nullopt;
    return counter->GetTargetWorldPoint();
  };
  // An amount sent while there is no label is not kept for one that appears later.
  ScreenHooks::showCoinGain = [](int amount) {
    if (engine::Ref<CoinGainLabel> label = CoinGainLabel::Instance(); label != nullptr) label->Show(amount);
  };
  // The same holds for the badge: one that appears later needs a fresh call to get its value.
  ScreenHooks::badgeValue = [](int value, bool showZero) {
    if (engine::Ref<HudCounterBadge> badge = HudCounterBadge::Instance(); badge != nullptr)
      badge->SetValue(value, showZero);
  };
  ScreenHooks::wigglePowerUpIcon = [] {
    if (engine::Ref<CollectibleTargetIcon> icon = CollectibleTargetIcon::Instance(); icon != nullptr) icon->Wiggle();
  };
  // Follows the same contract as coinTarget, so the result has to be tested before use.
  ScreenHooks::powerUpIconTarget = []() -> std::optional<engine::Vector3> {
    engine::Ref<CollectibleTargetIcon> icon = CollectibleTargetIcon::Instance();
    if (icon == nullptr) return std::nullopt;
    return icon->GetTargetWorldPoint();
  };
  ScreenHooks::markWorldTarget = [](engine::Ref<engine::Transform> target) {
    engine::Ref<WorldMarker> marker = WorldMarker::Instance();
    if (marker == nullptr) return;
    marker->target = std::move(target);
    // The update has to follow the assignment; the other way round, the marker would be placed by
    // its previous target.
    marker->UpdatePosition();
  };
  // The flag is static and outlives the navigator object, so a reset has to turn it off
  // explicitly.
  engine::Engine::AddResetHook("ScreenNavigator.reopenLoading", [] { ScreenNavigator::set_reopenLoading(false); });
}
