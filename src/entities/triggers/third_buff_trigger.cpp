/*
 * Leaves `fired` and `armed` alone, so the tile keeps listening after each landing.
 */
#include "entities/triggers/third_buff_trigger.h"

#include "entities/character/character_base.h"

void ThirdBuffTrigger::Fire() {
  BuffCurrentPlayer("third buff", &CharacterBase::ApplyThirdBuff, &CharacterBase::RemoveThirdBuff);
}
