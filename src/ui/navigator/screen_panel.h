#pragma once
// The component on each screen panel: whether the shared overlay shows with it and sits raised, and the
// panel's own transition clip. It has no behaviour; the navigator reads it.
#include "engine/audio/audio_clip.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class ScreenPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(ScreenPanel, engine::MonoBehaviour)

  bool showsOverlay = false;
  bool raisesOverlay = false;
  engine::Ref<engine::AudioClip> transitionClip;

  static void Describe(engine::TypeBuilder<ScreenPanel>& t) {
    t.Field("showsOverlay", &ScreenPanel::showsOverlay)
        .Field("raisesOverlay", &ScreenPanel::raisesOverlay)
        .Field("transitionClip", &ScreenPanel::transitionClip);
  }
};
