/*
 * A repeating tween feeds Scroll, which writes the value into the chosen axes.
 */
#include "world/props/scrolling_texture.h"

#include "engine/tween/tween.h"

void ScrollingTexture::Start() {
  // Read first so that an axis whose flag is off keeps its authored offset.
  textureOffset = scrolledMaterial->material.mainTextureOffset;
  engine::Ref<ScrollingTexture> self(this);
  Hold(engine::tween::Value(gameObject(), 0.0f, scrollTo, scrollTime, [self](float v) { self->Scroll(v); })
           .SetRepeat(-1));
}

void ScrollingTexture::Scroll(float value) {
  if (scrollX) textureOffset.x = value;
  if (scrollY) textureOffset.y = value;
  scrolledMaterial->material.mainTextureOffset = textureOffset;
}
