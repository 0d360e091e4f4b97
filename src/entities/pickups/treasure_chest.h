#pragma once
// A chest present in about a fifth of the places that hold one. Opened by the player, it lifts its loot and
// pays coins by the difficulty tier of the track chunk it stands in, one at a time over 1.5 s.
#include "engine/object/game_object.h"
#include "engine/render/lens_flare.h"
#include "entities/pickups/pickup_base.h"
#include "world/track/track_chunk.h"

class TreasureChest : public PickupBase {
  ENGINE_OBJECT(TreasureChest, PickupBase)

 public:
  static constexpr float PayTime = 1.5f;
  static constexpr float CloseTime = 2.5f;
  // The flare's brightness while the chest stands open.
  static constexpr float FlarePeak = 0.45f;

  engine::Ref<engine::GameObject> lid;
  engine::Ref<engine::LensFlare> lensFlare;
  engine::Ref<engine::GameObject> lootObject;
  int coins = 0;
  engine::Ref<TrackChunk> chunk;
  float lastCoinSoundTime = 0.0f;

  void Start() override;
  void Collect() override;
  static int CoinsForChunk(const engine::Ref<TrackChunk>& chunk);
  // One coin of the opened chest; the sound is thinned to one per 0.1 s, every coin is paid.
  void PayCoin();
  void StopEffect();

  static void Describe(engine::TypeBuilder<TreasureChest>& t) {
    t.Field("lid", &TreasureChest::lid)
        .Field("lensFlare", &TreasureChest::lensFlare)
        .Field("lootObject", &TreasureChest::lootObject)
        .Method("PayCoin", &TreasureChest::PayCoin)
        .Method("StopEffect", &TreasureChest::StopEffect);
  }

 private:
  void Open();
  void Close();
  void TweenFlare(float from, float to, float time);
};
