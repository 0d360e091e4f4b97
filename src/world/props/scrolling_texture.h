#pragma once
// Scrolls a renderer's main texture offset from 0 to scrollTo, over and over.
#include "engine/math/vector2.h"
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"
#include "engine/render/renderer.h"

class ScrollingTexture : public PropMotion {
  ENGINE_OBJECT(ScrollingTexture, PropMotion)

  // The renderer whose material scrolls: a material is a value owned by its renderer here.
  engine::Ref<engine::Renderer> scrolledMaterial;
  float scrollTo = 1.0f;
  float scrollTime = 5.0f;
  bool scrollX = false;
  bool scrollY = false;
  engine::Vector2 textureOffset;

  void Start() override;
  // The value tween's step.
  void Scroll(float value);

  static void Describe(engine::TypeBuilder<ScrollingTexture>& t) {
    t.Field("scrolledMaterial", &ScrollingTexture::scrolledMaterial)
        .Field("scrollTo", &ScrollingTexture::scrollTo)
        .Field("scrollTime", &ScrollingTexture::scrollTime)
        .Field("scrollX", &ScrollingTexture::scrollX)
        .Field("scrollY", &ScrollingTexture::scrollY)
        .Field("textureOffset", &ScrollingTexture::textureOffset);
  }
};
