/*
 * Shows a gain by setting the text and fading its alpha from 1 to 0 in one tween, whose id is kept
 * so that the next gain can cancel it. Without a text, Show does nothing.
 */
#include "ui/hud/coin_gain_label.h"

#include <string>
#include <utility>

#include "engine/clr/log.h"
#include "engine/tween/tween.h"

namespace tween = engine::tween;

void CoinGainLabel::Awake() {
  text = GetComponent<engine::Text>();
  instance_ = engine::Ref<CoinGainLabel>(this);
  if (text == nullptr) {
    engine::Debug::LogError("CoinGainLabel: no text on " + gameObject()->name());
    return;
  }
  text->set_enabled(false);
}

void CoinGainLabel::Show(int amount) {
  if (text == nullptr) return;
  // Appended rather than prefixed: GCC 12 warns falsely (-Wrestrict) on "+" + std::to_string(...).
  std::string label = "+";
  label += std::to_string(amount);
  text->text = std::move(label);
  text->set_enabled(true);
  text->color = engine::Color(1, 1, 1, 1);
  // A fade left running would write the alpha against the new one, and its end would switch the
  // text off early.
  tween::Cancel(tweenId);
  engine::Ref<engine::Text> shown = text;
  tweenId = tween::Value(gameObject(), 1.0f, 0.0f, FadeTime,
                         [shown](float alpha) {
                           if (shown != nullptr) shown->color = engine::Color(1, 1, 1, alpha);
                         })
                .SetOnComplete([shown] {
                  if (shown != nullptr) shown->set_enabled(false);
                })
                .Id();
}
