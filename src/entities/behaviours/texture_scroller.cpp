/*
 * Starts one endless tween that writes only the horizontal texture offset.
 */
#include "entities/behaviours/texture_scroller.h"

#include "engine/clr/log.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"

void TextureScroller::Start() {
  if (scrolledMaterial == nullptr) {
    engine::Debug::LogError("TextureScroller: " + gameObject()->name() + " has no material to scroll");
    return;
  }
  textureOffset = scrolledMaterial->material.mainTextureOffset;
  engine::Ref<engine::Renderer> renderer = scrolledMaterial;
  engine::tween::Value(gameObject(), 0.0f, scrollTo, scrollTime, [renderer](float x) {
    // The callback keeps its own renderer reference and tests it on each tick, because the tween
    // repeats without end.
    if (renderer != nullptr) renderer->material.mainTextureOffset.x = x;
  }).SetRepeat(-1);
}
