/*
 * Builds the scene that the prize tests share and gives them helpers to drive it. SetUp creates
 * the box and the views, hands the views to the panel and runs one frame so that the components
 * start. A paid draw also needs a lottery, a balance and the open prize screen, which MakeLottery,
 * SetCoins and OpenPrizeScreen provide. SavedCoins then reads the result back through a new load
 * of the progress.
 */
#pragma once
// A prize draw on the small HUD scene: the box with its parts and clips, the coin slot, the costume
// picker, the two buttons, the coin shortage shake and a lottery, wired as screen 7 wires them.
#include <string>
#include <vector>

#include "core/progress/player_progress.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/text.h"
#include "hud_scene.h"
#include "services/lottery/reward_lottery.h"
#include "ui/costumes/costume_picker_panel.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/prize/prize_box.h"
#include "ui/prize/prize_draw_panel.h"
#include "ui/prize/prize_slot_view.h"

class PrizeScene : public HudScene {
 protected:
  // Slide time given to the navigator; tests run kSlide + 0.05 s to be past the end of a slide.
  static constexpr float kSlide = 0.2f;

  engine::Ref<PrizeBox> box;
  engine::Ref<PrizeSlotView> coinPrize;
  engine::Ref<CostumePickerPanel> picker;
  engine::Ref<engine::GameObject> drawButton;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<PrizeDrawPanel> panel;
  engine::Ref<RewardLottery> lottery;

  void SetUp() override {
    HudScene::SetUp();
    sound->coinClip = Clip("Audio/coin");
    ScreenNavigator::Instance()->slideTime = kSlide;
    box = Widget<PrizeBox>("Box", [&](PrizeBox& b) {
      b.topPart = Part("Top", b, engine::Vector3(0, 204, 0));
      b.beamPart = Part("Beam", b, engine::Vector3(0, 202, 0));
      b.bottomPart = Part("Bottom", b, engine::Vector3(0, 170, 0));
      b.coverPart = Part("Cover", b, engine::Vector3());
      b.glowPart = Part("Glow", b, engine::Vector3());
      b.idleObject = Part("Idle", b, engine::Vector3());
      b.idleEffect = Part("Sparkle", b, engine::Vector3())->AddComponent<engine::ParticleSystem>();
      b.openBurst = Part("Burst", b, engine::Vector3())->AddComponent<engine::ParticleSystem>();
      b.tapClips.Add(Clip("Audio/tap_a"));
      b.tapClips.Add(Clip("Audio/tap_b"));
      b.startClip = Clip("Audio/box_start");
      b.openClip = Clip("Audio/box_open");
      b.prizeClip = Clip("Audio/box_prize");
    });
    // Off the origin, so a shake that ended at zero instead of at rest would be noticed.
    box->transform()->set_localPosition(engine::Vector3(20, 40, 0));
    coinPrize = Widget<PrizeSlotView>("CoinPrize", [&](PrizeSlotView& v) { v.amountText = TextOn("Amount"); });
    picker = Widget<CostumePickerPanel>("Picker", [&](CostumePickerPanel& p) { p.titleText = TextOn("Title"); });
    drawButton = engine::GameObject::Create("Draw");
    closeButton = engine::GameObject::Create("Close");
    Widget<CoinShortageShake>("Shake", [](CoinShortageShake& s) { s.target = engine::GameObject::Create("CoinsValue"); });
    // Comes after the coin slot, the picker and the buttons because the panel is given these
    // references as they are now; created earlier, it would be handed empty ones.
    panel = Widget<PrizeDrawPanel>("PrizeDraw", [&](PrizeDrawPanel& p) {
      p.coinPrize = coinPrize;
      p.picker = picker;
      p.drawClip = Clip("Audio/draw");
      p.drawButton = drawButton;
      p.closeButton = closeButton;
      p.priceText = TextOn("Price");
    });
    Step();
  }

  // The scene's lottery with wearable items of these names; it builds its candidates when it starts.
  void MakeLottery(const std::vector<std::string>& itemNames) {
    lottery = Widget<RewardLottery>("Lottery", [&](RewardLottery& l) {
      for (const std::string& name : itemNames) {
        auto item = engine::GameObject::Create(name)->AddComponent<WearableItem>();
        item->itemName = name;
        l.items.Add(item);
      }
    });
    // The items are in place before this frame, in which the lottery starts and builds its
    // candidates from them.
    Step();
  }

  // The main screen, then screen 7 over it, as the menu's prize button opens it.
  void OpenPrizeScreen() {
    // Main goes first so that closing screen 7 has a screen to return to.
    ScreenNavigator::Instance()->Show(ScreenId::Main);
    RunFor(kSlide + 0.05f);
    ScreenNavigator::Instance()->Show(ScreenId::PrizeDraw);
    RunFor(kSlide + 0.05f);
  }
  static int Screen() { return ScreenNavigator::Instance()->current; }

  // Writes the balance directly and stores it; without the Save, the next SavedCoins would load
  // the older amount over it.
  static void SetCoins(int coins) {
    PlayerProgress::Instance()->coins = coins;
    PlayerProgress::Instance()->Save();
  }
  // Loads before reading, so it also replaces the live progress with the stored one: a change that
  // was not saved is gone after this call.
  static int SavedCoins() {
    PlayerProgress::Load();
    return PlayerProgress::Instance()->Coins();
  }
  // The target of a running tween, or none.
  static const engine::tween::Tween* RunningTween(int id) { return engine::tween::TweenEngine::Current().Find(id); }

 private:
  static engine::Ref<engine::GameObject> Part(const std::string& name, PrizeBox& owner, const engine::Vector3& at) {
    auto part = engine::GameObject::Create(name);
    // Parented without keeping the world position and then placed, so the given point is relative
    // to the box.
    part->transform()->SetParent(owner.transform(), false);
    part->transform()->set_localPosition(at);
    return part;
  }
  static engine::Ref<engine::Text> TextOn(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
  }
};
