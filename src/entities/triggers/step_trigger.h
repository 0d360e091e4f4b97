#pragma once
// A floor tile that fires when the current player ends a move on its cell (a dash passing over it does
// not). Its kinds override Fire. A tile's effect on a character is undone on that same character, and the
// countdowns under way are kept class-wide for the HUD until the scene goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "entities/triggers/move_countdown.h"
#include "world/grid/entity.h"
#include "world/track/track_manager.h"

class CharacterBase;

class StepTrigger : public Entity {
  ENGINE_OBJECT(StepTrigger, Entity)

 public:
  // An effect of a tile still counting down: what it is, on whom (none for the alarm, which is on every
  // guard) and its countdown.
  struct Effect {
    std::string name;
    engine::Ref<CharacterBase> on;
    engine::Ptr<MoveCountdown> countdown;
  };

  bool logChecks = false;
  bool armed = true;
  engine::Ref<engine::GameObject> cachedObject;
  engine::Ref<TrackManager> trackManager;
  int stepCount = 5;
  bool fired = false;
  engine::Ref<engine::AudioClip> triggerClip;

  void Awake() override;
  // Listens to the player's moves; without a track it says so and listens all the same.
  void Start() override;
  // Only a tile in a shown chunk can be stepped on, so a hidden one listens to nothing: the chunks
  // passed are never destroyed, and the work per move stays that of the tiles near the player.
  void OnEnable() override;
  void OnDisable() override;

  // Virtual operations, in slot order.
  virtual void OnPlayerMoved();
  virtual void Fire();

  // The effects still counting, oldest first.
  static std::vector<Effect> Effects();
  static void ResetClassWide() { effects_.clear(); }

  static void Describe(engine::TypeBuilder<StepTrigger>& t);

 protected:
  static inline const std::string BuffPopup = "UH-OH!";
  static constexpr float SinkDepth = -0.9f;
  static constexpr float SinkTime = 0.25f;

  // The tile sinks into the floor with its clip.
  void Sink();
  void ShowPopup(const std::string& text);
  // Gives the current player a buff and counts `stepCount` points on its moves before taking it off that
  // same player; nothing without a player.
  void BuffCurrentPlayer(const std::string& name, void (CharacterBase::*apply)(), void (CharacterBase::*remove)());
  // Keeps a started countdown with the effects under way.
  static void Track(Effect effect);

 private:
  void Listen();
  void StopListening();
  bool started_ = false;
  bool listening_ = false;
  inline static std::vector<Effect> effects_;
};
