#pragma once
// What the track asks of the play above it, filled in by the entities room when it registers its types:
// the current player and its cell, the popup that names a starting level, and the actor type whose
// timers the activation window cancels and resumes (the guards). Unset, the track sees no player at the
// origin, shows no popup and pauses no actor.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/object/type_info.h"
#include "world/grid/grid_actor.h"

struct TrackHooks {
  using PlayerFn = std::function<engine::Ref<GridActor>()>;
  using CellFn = std::function<engine::Vector3()>;
  using PopupFn = std::function<void(const std::string& text, engine::Ref<engine::AudioClip> clip)>;

  static inline PlayerFn currentPlayer;
  static inline CellFn currentPlayerCell;
  static inline PopupFn showPopup;
  static inline const engine::TypeInfo* pausedActorType = nullptr;

  static engine::Ref<GridActor> CurrentPlayer() { return currentPlayer ? currentPlayer() : engine::Ref<GridActor>(); }
  static engine::Vector3 CurrentPlayerCell() { return currentPlayerCell ? currentPlayerCell() : engine::Vector3(); }
  static void ShowPopup(const std::string& text, engine::Ref<engine::AudioClip> clip) {
    if (showPopup) showPopup(text, std::move(clip));
  }
};
