/*
 * Wraps the generic event in classes that fix its code and give its parameters typed access. Set
 * stores the arguments in the base class's table and the getters unbox them from there, so a
 * listener that receives the base type can read the same values by key. The default constructors
 * set the code alone; Set has to follow before a value-type getter is called, or the missing key
 * is reported as a null reference.
 */
#pragma once
// Events whose code and parameter keys are fixed by their class.
#include <string>

#include "core/events/cell_code.h"
#include "core/events/game_event.h"
#include "core/events/game_event_id.h"
#include "core/events/tier_kind.h"
#include "engine/math/vector3.h"

class PlayerMovedEvent : public GameEvent {
 public:
  PlayerMovedEvent() : GameEvent(static_cast<int>(GameEventId::PlayerMoved)) {}
  // Delegating first means the key strings are already built when Set uses them.
  PlayerMovedEvent(CellCode state, float dx, float dy, float dz) : PlayerMovedEvent() { Set(state, dx, dy, dz); }
  // The move's offset in cells, not a world position, and the target cell's code.
  void Set(CellCode state, float dx, float dy, float dz);
  engine::Vector3 Position() { return GetParam<engine::Vector3>(positionKey); }
  CellCode State() { return GetParam<CellCode>(stateKey); }

 private:
  // Set and the getter share this member, so they cannot drift apart on the key.
  std::string positionKey = EventKeys::Position;
  std::string stateKey = EventKeys::State;
};

class EnemyEncounterEvent : public GameEvent {
 public:
  EnemyEncounterEvent() : GameEvent(static_cast<int>(GameEventId::EnemyEncounter)) {}
  // The two cell codes and the two flags sit side by side with equal types, so swapped arguments
  // compile without complaint: enemy state comes before player state.
  EnemyEncounterEvent(int enemyKind, CellCode enemyState, CellCode playerState, bool playerStateFlag, bool playerFlag)
      : EnemyEncounterEvent() {
    Set(enemyKind, enemyState, playerState, playerStateFlag, playerFlag);
  }
  void Set(int enemyKind, CellCode enemyState, CellCode playerState, bool playerStateFlag, bool playerFlag);
  // The kind travels as a plain int, so it must be read back as int and not as an enumeration.
  int EnemyKind() { return GetParam<int>(enemyKindKey); }
  CellCode EnemyState() { return GetParam<CellCode>(enemyStateKey); }
  CellCode PlayerState() { return GetParam<CellCode>(playerStateKey); }
  bool PlayerStateFlag() { return GetParam<bool>(playerStateFlagKey); }
  bool PlayerFlag() { return GetParam<bool>(playerFlagKey); }

 private:
  std::string enemyKindKey = EventKeys::EnemyKind;
  std::string enemyStateKey = EventKeys::EnemyState;
  std::string playerStateKey = EventKeys::PlayerState;
  std::string playerStateFlagKey = EventKeys::PlayerStateFlag;
  std::string playerFlagKey = EventKeys::PlayerFlag;
};

class RunStartedEvent : public GameEvent {
 public:
  RunStartedEvent() : GameEvent(static_cast<int>(GameEventId::RunStarted)) {}
  RunStartedEvent(const std::string& name, int value, TierKind kind) : RunStartedEvent() { Set(name, value, kind); }
  void Set(const std::string& name, int value, TierKind kind);
  // Text counts as a reference type, so a missing name comes back empty, whereas Value() and
  // Kind() throw when their key is absent.
  std::string Name() { return GetParam<std::string>(nameKey); }
  int Value() { return GetParam<int>(valueKey); }
  TierKind Kind() { return GetParam<TierKind>(kindKey); }

 private:
  std::string nameKey = EventKeys::Name;
  std::string valueKey = EventKeys::Value;
  // The tier is boxed as TierKind; reading this key as int is an invalid cast.
  std::string kindKey = EventKeys::Kind;
};

// Uses the same "value" key as RunStartedEvent, so a listener has to tell the two apart by event
// code before giving the number a meaning.
class PlayerCaughtEvent : public GameEvent {
 public:
  PlayerCaughtEvent() : GameEvent(static_cast<int>(GameEventId::PlayerCaught)) {}
  explicit PlayerCaughtEvent(int value) : PlayerCaughtEvent() { Set(value); }
  void Set(int value) { SetParam(valueKey, value); }
  int Value() { return GetParam<int>(valueKey); }

 private:
  std::string valueKey = EventKeys::Value;
};

// Sets the code and no parameters, so params() is none until something is set or looked up.
class Reserved35Event : public GameEvent {
 public:
  Reserved35Event() : GameEvent(static_cast<int>(GameEventId::Reserved35)) {}
};
