#pragma once
// What the boost and the revive offer screens share: the offer's icon, a video button or a coin button
// with half the entry's price, and the purchase. The openers write each screen's class-wide state (may a
// video pay, which offer) before the screen shows; the screen's hook then runs Show. A purchase counts
// once per Show and only while the offer's own screen is current; an offer outside the authored lists
// is logged and the offer closed; no path spends coins and gives nothing.
#include <string>

#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/navigator/screen_id.h"

class OfferPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(OfferPanel, engine::MonoBehaviour)

 public:
  // The class-wide state of one screen.
  struct OfferState {
    bool adsFlag = false;
    int offerIndex = 0;
  };

  // Sprite names, one per offer index.
  engine::List<std::string> icons;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> adButton;
  engine::Ref<engine::GameObject> coinButton;
  engine::Ref<engine::Text> priceText;
  int price = 0;

  void Show();
  void Buy();
  // The purchase's effect: after a watched video, or once the coins are paid.
  void Apply() { Grant(false); }
  // The index names an authored entry and icon.
  bool IsOfferIndex(int index) const;

  static void Describe(engine::TypeBuilder<OfferPanel>& t);

 protected:
  virtual OfferState& State() const = 0;
  virtual ScreenId Screen() const = 0;
  virtual int OfferCount() const = 0;
  // The entry's full price; the entry exists.
  virtual int FullPrice(int index) const = 0;
  // Gives the offer; with `paid`, the price is spent too. False, spending nothing, when it cannot give.
  virtual bool Grant(bool paid) = 0;

  // The analytics of an applied offer.
  void ReportApplied() const;
  bool OnOwnScreen() const;
  // Logs why nothing can be given and, on the offer's screen, goes back.
  void CloseOffer(const std::string& why) const;
  std::string NoOffer() const { return "no offer " + std::to_string(State().offerIndex); }
  static void ShakeCoins();

 private:
  void VideoClosed(bool watched);
  // Set by the first purchase after a Show; a skipped or failed video lets the next tap try again.
  bool bought_ = false;
};
