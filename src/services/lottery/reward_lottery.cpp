/*
 * Turns the listed items into rewards of zero coins for uniform draws, and the amount table into
 * cumulative bounds for weighted ones. The candidates are built at Start and do not follow later
 * changes to the item list until BuildCandidates runs again. The bounds are built by the first
 * PickAmount that finds none and then kept, so an edited table needs BuildWeights. GrantReward
 * uses neither and pays out whatever reward it is handed.
 */
#include "services/lottery/reward_lottery.h"

#include <cstdint>

#include "core/progress/player_progress.h"
#include "core/session/run_session.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"

void RewardLottery::BuildCandidates() {
  candidates.Clear();
  for (const engine::Ref<WearableItem>& item : items) {
    if (item == nullptr) {
      engine::Debug::LogError("RewardLottery: an item of the list is missing; it is no candidate");
      continue;
    }
    auto state = engine::MakePlain<ItemState>();
    state->id = item->Id();
    candidates.Add(engine::MakePlain<Reward>(0, state));
  }
}

engine::Ptr<Reward> RewardLottery::RandomCandidate() const {
  if (candidates.Count() == 0) {
    engine::Debug::LogError("RewardLottery: no candidates to draw from");
    return engine::Ptr<Reward>();
  }
  return candidates[engine::Random::Range(0, candidates.Count())];
}

void RewardLottery::GrantReward(const engine::Ptr<Reward>& reward) {
  if (reward == nullptr) return;
  if (reward->Amount() != 0) {
    // Outside a run (the menu) there is no session, whose effect-less payment is exactly this one.
    if (engine::Ref<RunSession> session = RunSession::Instance(); session != nullptr)
      session->AddCoins(reward->Amount(), false);
    else
      PlayerProgress::Instance()->AddCoins(reward->Amount());
  }
  if (reward->Item() != nullptr) PlayerProgress::Instance()->UnlockItemState(reward->Item());
}

void RewardLottery::BuildWeights() {
  amountIntervals.Clear();
  weightTotal = 0;
  for (const AmountWeight& entry : amountWeights) weightTotal += entry.weight;
  float cumulative = 0;
  for (const AmountWeight& entry : amountWeights) {
    // The bound is stored before the entry's own share is added: weights 1, 3 and 4 total 8 and
    // give the bounds 0, 0.125 and 0.5.
    amountIntervals.Set(entry.amount, cumulative);
    cumulative += static_cast<float>(entry.weight) / static_cast<float>(weightTotal);
  }
}

int RewardLottery::PickAmount() {
  if (amountIntervals.Count() == 0) BuildWeights();
  if (amountIntervals.Count() == 0 || weightTotal <= 0) {
    engine::Debug::LogError("RewardLottery: the amount table holds no weight; no amount is picked");
    return 0;
  }
  const auto ticks = static_cast<std::uint64_t>(engine::DateTime::Now().Ticks());
  // Reseeds the shared generator from the low 32 bits of the clock's ticks, so later draws by
  // RandomCandidate follow from this seed too.
  engine::Random::InitState(static_cast<int>(static_cast<std::uint32_t>(ticks)));
  return AmountAt(engine::Random::value());
}

int RewardLottery::AmountAt(float roll) const {
  int previous = 0;
  bool first = true;
  // Stops at the first bound not below the roll and answers the amount before it. With amounts 10,
  // 20 and 50 at bounds 0, 0.125 and 0.5, a roll of 0.3 stops at 50 and gives 20; 0.9 passes them
  // all and gives 50.
  for (const auto& [amount, lowerBound] : amountIntervals) {
    // A roll on the first bound (0) belongs to the first amount, not to the 0 before it.
    if (lowerBound >= roll) return first ? amount : previous;
    previous = amount;
    first = false;
  }
  return previous;
}
