#pragma once
// A second, temporary player: while it exists it is the current player and the real player waits,
// disabled, where it stood.
#include "entities/player/player_character.h"

class PlayerClone : public PlayerCharacter {
  ENGINE_OBJECT(PlayerClone, PlayerCharacter)

 public:
  // The real player, disabled while the clone acts; set by whoever spawns the clone.
  engine::Ref<PlayerCharacter> waitingPlayer;

  // The clone's own class-wide move event, raised before the player's.
  using PlayerCharacter::AddMovedHandler;
  using PlayerCharacter::RaiseMoved;
  using PlayerCharacter::RemoveMovedHandler;
  template <class T, class C>
  static void AddMovedHandler(T* target, void (C::*method)()) {
    cloneMoved_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveMovedHandler(T* target, void (C::*method)()) {
    cloneMoved_.Remove(target, method);
  }
  static ClassMovedEvent::Token AddMovedHandler(engine::EventOwner owner, MovedHandler handler) {
    return cloneMoved_.Add(std::move(owner), std::move(handler));
  }
  static void RemoveMovedHandler(ClassMovedEvent::Token token) { cloneMoved_.Remove(token); }
  static void ClearMovedHandlers() { cloneMoved_.Clear(); }
  static bool HasMovedHandlers() { return !cloneMoved_.Empty(); }
  static void RaiseMoved() {
    if (!cloneMoved_.Empty()) cloneMoved_.Invoke();
  }

  // As the player's wake, but the class-wide move event keeps its listeners: they follow whoever is current.
  void Awake() override;
  void Update() override;
  // Raises the clone's own move event, stores its cell, then raises the player's.
  void OnMoveFinished() override;
  // The clone ends and the real player takes over where it waited; the run goes on.
  void Caught() override;

  static void Describe(engine::TypeBuilder<PlayerClone>& t) { t.Field("waitingPlayer", &PlayerClone::waitingPlayer); }

 private:
  inline static ClassMovedEvent cloneMoved_;
};
