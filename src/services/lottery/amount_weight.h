#pragma once
// One entry of the lottery's coin amount table as content writes it: the amount and its integer weight.
#include "engine/object/reflect.h"

struct AmountWeight {
  ENGINE_RECORD(AmountWeight)

  int amount = 0;
  int weight = 0;

  static void Describe(engine::TypeBuilder<AmountWeight>& t) {
    t.Field("amount", &AmountWeight::amount).Field("weight", &AmountWeight::weight);
  }
};
