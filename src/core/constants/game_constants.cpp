/*
 * Puts the class-wide values back to their starting ones, which are written out here and in the
 * header and must be changed in both places.
 */
#include "core/constants/game_constants.h"

void GameConstants::ResetClassWide() {
  inTutorial = false;
  chosenLevel = engine::Ref<LevelDescriptor>();
  tierZeroChunks = 10;
  tierOneChunks = 15;
  tierTwoChunks = 15000;
  powerUpAmount = 12;
  adRewardCoins = 100;
  prizeDrawPrice = 500;
  treasureChance = 20;
  specialChunkChance = 15;
  boostOfferLimit = 75;
  reviveOfferLimit = 75;
  leaderboardId = "brindlefox.endless.best";
}
