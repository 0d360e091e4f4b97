#pragma once
// A picture in memory, read back from a render target and encoded for sharing. A value: copies are
// independent. 24-bit RGB without mipmaps, so alpha is dropped (a transparent pixel is black).
#include <string>

#include "engine/render/pixel_buffer.h"
#include "engine/render/render_texture.h"

namespace engine {

class Texture2D {
 public:
  // ArgumentOutOfRangeException for a side below one pixel.
  Texture2D(int width, int height);

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  const PixelBuffer& pixels() const { return pixels_; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& colour);
  // Copies the rectangle (x, y, width, height) of the active render target to (destX, destY); the part
  // outside either picture is left out. InvalidOperationException when no render target is active.
  void ReadPixels(int x, int y, int width, int height, int destX, int destY);
  // Pixels are kept as they are set, so there is nothing to upload.
  void Apply() {}
  // Baseline JPEG at quality 1 to 100 (clamped).
  std::string EncodeToJPG(int quality = 75) const;

 private:
  PixelBuffer pixels_;
};

}  // namespace engine
