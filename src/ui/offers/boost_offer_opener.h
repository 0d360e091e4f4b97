#pragma once
// The entry point the in-level boost-offer triggers use: a roll below the offer limit lets a ready video
// pay; the boost offer screen then shows the chosen offer.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class BoostOfferOpener : public engine::MonoBehaviour {
  ENGINE_OBJECT(BoostOfferOpener, engine::MonoBehaviour)

 public:
  static engine::Ref<BoostOfferOpener> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<BoostOfferOpener>(this); }

  // False, opening nothing, when the offer index names no authored offer.
  static bool Open(int roll, int offerIndex);

  static void Describe(engine::TypeBuilder<BoostOfferOpener>&) {}

 private:
  inline static engine::Ref<BoostOfferOpener> instance_;
};
