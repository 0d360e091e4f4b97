#pragma once
// Game-wide tuning values, the first-run flag and the chosen level; class-wide only.
#include <string>

#include "engine/object/mono_behaviour.h"

class LevelDescriptor;

class GameConstants : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameConstants, engine::MonoBehaviour)

  inline static bool inTutorial = false;
  inline static engine::Ref<LevelDescriptor> chosenLevel;
  inline static int tierZeroChunks = 10;
  inline static int tierOneChunks = 15;
  inline static int tierTwoChunks = 15000;
  inline static int powerUpAmount = 12;
  inline static int adRewardCoins = 100;
  inline static int prizeDrawPrice = 500;
  inline static int treasureChance = 20;
  inline static int specialChunkChance = 15;
  inline static int boostOfferLimit = 75;
  inline static int reviveOfferLimit = 75;
  inline static std::string leaderboardId = "brindlefox.endless.best";

  // Back to the values above (tests; the process never needs it).
  static void ResetClassWide();
};
