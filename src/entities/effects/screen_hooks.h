#pragma once
// What play asks of the screens above it, filled in by the ui room when it registers its types: whether
// swipes are blocked, the navigator's fallback clips, slow motion, the loading screen, the coin counter
// collected coins fly to and the coin gain label. Unset, it is as if the scene had no
// navigator and no time-scale controller.
#include <functional>
#include <optional>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"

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
};
