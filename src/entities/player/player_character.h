#pragma once
// The character the user steers, as far as the moves, the session and the effects reach it: the
// class-wide current player and its cell, and the score for rows reached. Its own encounters, its step
// report and the clone come with the player character.
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "entities/base/character_base.h"

class PlayerCharacter : public CharacterBase {
  ENGINE_OBJECT(PlayerCharacter, CharacterBase)

 public:
  // The furthest row for which row score has been paid.
  int furthestRow = 3;

  // The character being steered now; none outside a game scene.
  static engine::Ref<PlayerCharacter> Current() { return current_; }
  // The current player's cell as last stored; z is the row.
  static engine::Vector3 CurrentCell() { return currentCell_; }
  // Stores the character's cell (nearest integer per axis) as the current cell.
  static void UpdateCurrentCell(const engine::Ref<CharacterBase>& character);
  // Back to no cell (tear-down between tests).
  static void ResetClassWide() { currentCell_ = engine::Vector3::zero(); }

  void Awake() override;
  void OnMoveFinished() override;

  // Pays `rows` when the move reaches a row past furthestRow; the current cell still holds the cell the
  // move started from.
  void AddRowScore(int rows);

  static void Describe(engine::TypeBuilder<PlayerCharacter>& t) {
    t.Field("furthestRow", &PlayerCharacter::furthestRow);
  }

 private:
  inline static engine::Ref<PlayerCharacter> current_;
  inline static engine::Vector3 currentCell_;
};
