#pragma once
// Easing curves by kind number: the Penner closed forms over t in [0, 1], numbered as the tween kit's
// enumeration numbers them (game code and content store the numbers).

namespace engine::tween {

struct EaseType {
  enum : int {
    notUsed = 0,
    linear = 1,
    easeOutQuad = 2,
    easeInQuad = 3,
    easeInOutQuad = 4,
    easeInCubic = 5,
    easeOutCubic = 6,
    easeInOutCubic = 7,
    easeInQuart = 8,
    easeOutQuart = 9,
    easeInOutQuart = 10,
    easeInQuint = 11,
    easeOutQuint = 12,
    easeInOutQuint = 13,
    easeInSine = 14,
    easeOutSine = 15,
    easeInOutSine = 16,
    easeInExpo = 17,
    easeOutExpo = 18,
    easeInOutExpo = 19,
    easeInCirc = 20,
    easeOutCirc = 21,
    easeInOutCirc = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
  };
};

// The eased progress at t: 0 at t = 0 and 1 at t = 1; back and elastic kinds overshoot in between.
// notUsed and unknown numbers run linear.
float Ease(int easeType, float t);

}  // namespace engine::tween
