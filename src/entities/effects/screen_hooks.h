#pragma once
// What play asks of the screens above it, filled in by the ui room when it registers its types: whether
// swipes are blocked, the navigator's fallback clips, slow motion and the slow hold, the loading screen,
// the HUD widgets play reaches (the coin counter collected coins fly to, the coin gain label, the badge
// over the player, the power-up icon and the world marker that carries the badge) and the stored costume.
// Unset, it is as if the scene had no navigator, no time-scale controller, no HUD and no costume screen.
#include <functional>
#include <optional>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

struct ScreenHooks {
  using Clips = engine::List<engine::Ref<engine::AudioClip>>;

  static inline std::function<bool()> inputBlocked;
  static inline std::function<const Clips&()> fallbackClips;
  static inline std::function<void(float scale, float seconds)> slowMotion;
  // Brings in the loading screen and runs whenShown once it is in; false when there is no navigator.
  static inline std::function<bool(std::function<void()> whenShown)> showLoadingThen;
  // The world point of the coin counter collected coins fly to; none without a counter.
  static inline std::function<std::optional<engine::Vector3>()> coinTarget;
  static inline std::function<void(int amount)> showCoinGain;
  // The open-ended slow hold and its release. Holds are counted by source: only the source that took a
  // hold releases it, and the time scale returns to normal once no hold is left.
  static inline std::function<void(const void* source)> holdSlowTime;
  static inline std::function<void(const void* source)> releaseSlowTime;
  // The time scale of the slow hold; 0 without a time-scale controller.
  static inline std::function<float()> slowHoldScale;
  // The number badge over the player that counts a timed effect down.
  static inline std::function<void(int value, bool showZero)> badgeValue;
  // The power-up icon: its wiggle (the held power-up cannot be used now) and the point collected
  // power-ups fly to.
  static inline std::function<void()> wigglePowerUpIcon;
  static inline std::function<std::optional<engine::Vector3>()> powerUpIconTarget;
  // The world marker carrying the badge follows `target` and is placed over it at once.
  static inline std::function<void(engine::Ref<engine::Transform> target)> markWorldTarget;
  // Dresses the current player in the costume the costume screen stored.
  static inline std::function<void()> restoreCostume;
  // The offer openers of the in-level offer triggers, with the trigger's roll (0..99) and offer index;
  // false when the scene has no opener.
  static inline std::function<bool(int roll, int offerIndex)> openBoostOffer;
  static inline std::function<bool(int roll, int wanted)> openReviveOffer;

  // Swipes count only while a screen that takes them is current, never without a navigator.
  static bool InputBlocked() { return inputBlocked ? inputBlocked() : true; }
  static const Clips& FallbackClips() {
    if (!fallbackClips) engine::ThrowNullReference();
    return fallbackClips();
  }
  static void SlowMotion(float scale, float seconds) {
    if (slowMotion) slowMotion(scale, seconds);
  }
  static bool ShowLoadingThen(std::function<void()> whenShown) {
    return showLoadingThen ? showLoadingThen(std::move(whenShown)) : false;
  }
  static std::optional<engine::Vector3> CoinTarget() { return coinTarget ? coinTarget() : std::nullopt; }
  static void ShowCoinGain(int amount) {
    if (showCoinGain) showCoinGain(amount);
  }
  static void HoldSlowTime(const void* source) {
    if (holdSlowTime) holdSlowTime(source);
  }
  static void ReleaseSlowTime(const void* source) {
    if (releaseSlowTime) releaseSlowTime(source);
  }
  static float SlowHoldScale() { return slowHoldScale ? slowHoldScale() : 0.0f; }
  static void BadgeValue(int value, bool showZero = false) {
    if (badgeValue) badgeValue(value, showZero);
  }
  static void WigglePowerUpIcon() {
    if (wigglePowerUpIcon) wigglePowerUpIcon();
  }
  static std::optional<engine::Vector3> PowerUpIconTarget() {
    return powerUpIconTarget ? powerUpIconTarget() : std::nullopt;
  }
  static void MarkWorldTarget(engine::Ref<engine::Transform> target) {
    if (markWorldTarget) markWorldTarget(std::move(target));
  }
  static void RestoreCostume() {
    if (restoreCostume) restoreCostume();
  }
  static bool OpenBoostOffer(int roll, int offerIndex) { return openBoostOffer && openBoostOffer(roll, offerIndex); }
  static bool OpenReviveOffer(int roll, int wanted) { return openReviveOffer && openReviveOffer(roll, wanted); }
};
