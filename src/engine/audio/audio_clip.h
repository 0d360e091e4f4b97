#pragma once
// A sound asset. Only its length matters here: the game times things by clip lengths.
#include "engine/object/object.h"

namespace engine {

class AudioClip final : public Object {
  ENGINE_OBJECT(AudioClip, Object)

  AudioClip() = default;
  AudioClip(std::string clipName, float lengthSeconds) : length_(lengthSeconds) { set_name(std::move(clipName)); }
  float length() const { return length_; }

 private:
  float length_ = 0;
};

}  // namespace engine
