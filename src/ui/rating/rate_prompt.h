#pragma once
// The rating prompt (screen 15): a star rating sends a low one to the feedback page and a high one to the
// store's review page, and both end the prompt for good; never ends it too, later keeps it away until the
// game starts again.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class RatePrompt : public engine::MonoBehaviour {
  ENGINE_OBJECT(RatePrompt, engine::MonoBehaviour)

 public:
  static inline const std::string FeedbackBase = "https://brindlefox.example/feedback?platform=";
  static inline const std::string FeedbackVersionPiece = "&version=";
  static inline const std::string FeedbackDevicePiece = "&device=";
  static inline const std::string ReviewLink = "store://brindlefox/review";

  std::string linkPart1 = "terminal";
  std::string linkPart2 = "1.0";
  std::string linkPart3 = "desktop";
  // Kept with the prompt's settings; nothing reads them.
  std::string spareTextA;
  std::string spareTextB;
  int starThreshold = 4;

  void Rate(int stars);
  void Never();
  void Later();
  std::string FeedbackLink() const;

  static void Describe(engine::TypeBuilder<RatePrompt>& t);

 private:
  static void Dismiss();
  static void BackFromPrompt();
};
