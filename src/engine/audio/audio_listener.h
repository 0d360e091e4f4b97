#pragma once
// Marks where the scene is heard from; nothing is mixed, so it carries no state.
#include "engine/object/behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
  ENGINE_OBJECT(AudioListener, Behaviour)

  AudioListener() = default;
};

}  // namespace engine
