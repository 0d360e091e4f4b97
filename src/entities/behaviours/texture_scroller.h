#pragma once
// Scrolls a renderer's main texture sideways from where it was to `scrollTo`, over and over.
#include "engine/math/vector2.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/renderer.h"

class TextureScroller : public engine::MonoBehaviour {
  ENGINE_OBJECT(TextureScroller, engine::MonoBehaviour)

 public:
  // The renderer whose material scrolls (materials are values, so the renderer names the one drawn).
  engine::Ref<engine::Renderer> scrolledMaterial;
  float scrollTo = 0.5f;
  float scrollTime = 5.0f;
  engine::Vector2 textureOffset;

  void Start() override;

  static void Describe(engine::TypeBuilder<TextureScroller>& t) {
    t.Field("scrolledMaterial", &TextureScroller::scrolledMaterial)
        .Field("scrollTo", &TextureScroller::scrollTo)
        .Field("scrollTime", &TextureScroller::scrollTime);
  }
};
