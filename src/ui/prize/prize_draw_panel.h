#pragma once
// Screen 7's prize draw: pays the prize price, hands the taps to the box, and when the box has opened
// draws a reward from the lottery and reveals it (a costume or variant in the picker, coins in the slot).
// While a paid draw runs the screen cannot be left.
#include <string>

#include "core/progress/reward.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "ui/costumes/costume_picker_panel.h"
#include "ui/prize/prize_slot_view.h"

class PrizeDrawPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(PrizeDrawPanel, engine::MonoBehaviour)

 public:
  static inline const std::string SpendingTag = "PrizeDraw";
  // Before the costume's id when the prize is one of its colour variants.
  static inline const std::string VariantTextPrefix = "New colour for ";
  static constexpr float kButtonTime = 0.25f;
  static constexpr float kPayoutTime = 1.5f;
  static constexpr float kCoinSoundGap = 0.1f;
  static constexpr int kFewestTaps = 4;
  static constexpr int kMostTaps = 9;

  engine::Ref<PrizeSlotView> coinPrize;
  engine::Ref<CostumePickerPanel> picker;
  engine::Ref<engine::AudioClip> drawClip;
  engine::Ref<engine::GameObject> drawButton;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::Text> priceText;
  engine::Ptr<Reward> currentReward;
  float lastCoinSoundTime = 0;
  bool drawing = false;

  static engine::Ref<PrizeDrawPanel> Instance() { return instance_; }
  // The costume an item id belongs to: the id before the variant marker, else the id itself.
  static std::string CostumeIdOf(const std::string& itemId);

  void Awake() override;
  void Start() override { Refresh(); }
  void Refresh();
  void Draw();
  void TapBox();
  void Close();
  void PickReward();
  void Reveal(const engine::Ptr<Reward>& reward);
  // The sound of one coin of a revealed coin prize; the prize itself was credited at the reveal.
  void AddOneCoin();
  void FinishDraw();

  static void Describe(engine::TypeBuilder<PrizeDrawPanel>& t);

 private:
  // Why a draw cannot pay out a prize now, or empty when it can.
  static std::string MissingForDraw();
  void ReportDraw(int balance) const;

  inline static engine::Ref<PrizeDrawPanel> instance_;
};
