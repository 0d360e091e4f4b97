/*
 * Wraps a PixelBuffer with float colours, a copy from the active render target and JPEG output.
 * Single-pixel access throws outside the picture, while ReadPixels skips such pixels.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>

#include "engine/clr/exceptions.h"
#include "engine/render/jpeg_codec.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : pixels_(width, height) {}

Color Texture2D::GetPixel(int x, int y) const {
  const Rgb8 p = pixels_.At(x, y);
  return {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f, static_cast<float>(p.b) / 255.0f, 1.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& colour) { pixels_.Set(x, y, ToRgb8(colour)); }

void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
  Ref<RenderTexture> source = RenderTexture::active();
  if (source == nullptr) throw InvalidOperationException("Texture2D::ReadPixels: no render target is active");
  // pixels() makes the buffer if need be, so a target nobody has drawn into reads as black.
  const PixelBuffer& from = source->pixels();
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) {
      const int sx = x + dx, sy = y + dy, tx = destX + dx, ty = destY + dy;
      // Source and destination are tested apart: reading 4 columns from x = 94 of a 96-wide target
      // copies columns 94 and 95 only.
      if (sx < 0 || sy < 0 || sx >= from.width() || sy >= from.height()) continue;
      if (tx < 0 || ty < 0 || tx >= pixels_.width() || ty >= pixels_.height()) continue;
      pixels_.Set(tx, ty, from.At(sx, sy));
    }
}

std::string Texture2D::EncodeToJPG(int quality) const { return EncodeJpeg(pixels_, std::clamp(quality, 1, 100)); }

}  // namespace engine
