#pragma once
// The number a mission reports as its kind; it is what the mission file keeps and what the random draw
// compares. 1 has no class of its own: the factory builds a treasure mission for it, which reports 19.
enum class MissionKind : int {
  RunFinishCount = 0,
  TreasureAlias = 1,
  TakedownCount = 2,
  UnraisedEvent = 3,
  CharacterState = 4,
  SwipeCount = 5,
  CleanStreak = 6,
  TakedownAll = 7,
  GatePass = 8,
  SpecialMove = 9,
  StateTakedown = 10,
  FlaggedTakedown = 11,
  PickupCount = 12,
  QuickRun = 13,
  TakedownBurst = 14,
  RunCount = 15,
  ScoreSum = 16,
  PowerUpUse = 17,
  MoveCount = 18,
  TreasureCount = 19,
  GoalReached = 20,
  None = 21,
};

// The enumerator's name, or "" for a number outside the enumeration.
const char* MissionKindName(int kind);
