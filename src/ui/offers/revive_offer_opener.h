#pragma once
// The entry point the in-level revive-offer triggers use: a roll below the offer limit lets a ready video
// pay; the revive offer screen then shows the wanted offer, capped by the checkpoint lessons seen.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class ReviveOfferOpener : public engine::MonoBehaviour {
  ENGINE_OBJECT(ReviveOfferOpener, engine::MonoBehaviour)

 public:
  static engine::Ref<ReviveOfferOpener> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<ReviveOfferOpener>(this); }

  // False, opening nothing, when the capped index names no authored offer.
  static bool Open(int roll, int wanted);
  // The highest offer the lessons allow: 0, 1 once lesson 2 is seen, 2 once lesson 3 is seen too.
  static int OfferCap();

  static void Describe(engine::TypeBuilder<ReviveOfferOpener>&) {}

 private:
  inline static engine::Ref<ReviveOfferOpener> instance_;
};
