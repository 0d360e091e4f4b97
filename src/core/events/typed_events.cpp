/*
 * Fills the typed events by boxing each argument under its class's key. The boxed type has to
 * match the one the getter asks for: a CellCode stored as a plain int would make State() fail with
 * an invalid cast.
 */
#include "core/events/typed_events.h"

void PlayerMovedEvent::Set(CellCode state, float dx, float dy, float dz) {
  SetParam(positionKey, engine::Vector3(dx, dy, dz));
  SetParam(stateKey, state);
}

void EnemyEncounterEvent::Set(int enemyKind, CellCode enemyState, CellCode playerState, bool playerStateFlag,
                              bool playerFlag) {
  SetParam(enemyKindKey, enemyKind);
  SetParam(enemyStateKey, enemyState);
  SetParam(playerStateKey, playerState);
  SetParam(playerStateFlagKey, playerStateFlag);
  SetParam(playerFlagKey, playerFlag);
}

void RunStartedEvent::Set(const std::string& name, int value, TierKind kind) {
  SetParam(nameKey, name);
  SetParam(valueKey, value);
  SetParam(kindKey, kind);
}
