/*
 * Makes a texture's pixels on demand and remembers the one active target that reads use.
 */
#include "engine/render/render_texture.h"

#include "engine/loop/engine.h"

namespace engine {
namespace {

Ref<RenderTexture> activeTarget;

}  // namespace

PixelBuffer& RenderTexture::pixels() {
  // A changed size drops the old picture for a black one.
  if (pixels_.width() != width || pixels_.height() != height) pixels_ = PixelBuffer(width, height);
  return pixels_;
}

Ref<RenderTexture> RenderTexture::active() { return activeTarget; }

void RenderTexture::set_active(const Ref<RenderTexture>& target) { activeTarget = target; }

}  // namespace engine
