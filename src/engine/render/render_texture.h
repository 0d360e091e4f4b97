#pragma once
// A picture a camera renders into instead of the screen (the result snapshot), kept until the next render.
// An asset: its size comes from content, its pixels are made on first use.
#include "engine/object/reflect.h"
#include "engine/render/pixel_buffer.h"
#include "engine/scene/scriptable_object.h"

namespace engine {

class RenderTexture final : public ScriptableObject {
  ENGINE_OBJECT(RenderTexture, ScriptableObject)

  RenderTexture() = default;

  int width = 96;
  int height = 64;

  // Sized to width x height (black) when first asked, or when the size changed since.
  PixelBuffer& pixels();

  // The render target reads go to; none is the screen.
  static Ref<RenderTexture> active();
  static void set_active(const Ref<RenderTexture>& target);

  static void Describe(TypeBuilder<RenderTexture>& t) {
    t.Field("width", &RenderTexture::width).Field("height", &RenderTexture::height);
  }

 private:
  PixelBuffer pixels_;
};

}  // namespace engine
