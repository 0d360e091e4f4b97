#pragma once
// The prize draw's chooser: one item reward per listed item, drawn uniformly, and a weighted table of coin
// amounts. A service singleton: the scene's own, or one made on first use that survives scene loads.
#include "core/progress/reward.h"
#include "core/progress/wearable_item.h"
#include "core/services/service_singleton.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "services/lottery/amount_weight.h"

class RewardLottery : public engine::MonoBehaviour {
  ENGINE_OBJECT(RewardLottery, engine::MonoBehaviour)

 public:
  // The amount table in content order: the keys are distinct coin amounts.
  engine::List<AmountWeight> amountWeights;
  // Each amount's lower bound in [0, 1), in the table's order; built on first need.
  engine::OrderedMap<int, float> amountIntervals;
  int weightTotal = 0;
  engine::List<engine::Ptr<Reward>> candidates;
  engine::List<engine::Ref<WearableItem>> items;

  static engine::Ref<RewardLottery> Instance() { return ServiceSingleton<RewardLottery>::Instance(); }

  void Start() override { BuildCandidates(); }
  void BuildCandidates();
  // A candidate drawn uniformly; none when there are none, so a caller can refuse before charging.
  engine::Ptr<Reward> RandomCandidate() const;
  bool HasCandidates() const { return candidates.Count() > 0; }
  // Coins without the pickup effect, then the item; a reward of neither grants nothing.
  static void GrantReward(const engine::Ptr<Reward>& reward);
  void BuildWeights();
  // An amount with the chance of its share of the total weight; 0 with an error line for a table that
  // holds no weight.
  int PickAmount();

  static void Describe(engine::TypeBuilder<RewardLottery>& t) {
    t.Field("amountWeights", &RewardLottery::amountWeights)
        .Field("items", &RewardLottery::items)
        .Method("BuildCandidates", &RewardLottery::BuildCandidates)
        .Method("BuildWeights", &RewardLottery::BuildWeights);
  }

 private:
  // The amount for a roll in [0, 1] against the built bounds.
  int AmountAt(float roll) const;
};
