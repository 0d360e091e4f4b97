#pragma once
// 24-bit RGB pixels, rows stored top first (as JPEG wants them) while x and y count as the engine's
// textures do: (0, 0) is the bottom left. Reads and writes outside the picture throw.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb8&) const = default;
};

// Each component clamped to [0, 1] and rounded to the nearest of 256 steps; alpha is dropped.
Rgb8 ToRgb8(const Color& colour);

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // ArgumentOutOfRangeException for a side below one pixel.
  PixelBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // width x height x 3 bytes, the top row first.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  Rgb8 At(int x, int y) const;
  void Set(int x, int y, Rgb8 pixel);
  void Fill(Rgb8 pixel);
  // Clipped to the picture.
  void FillRect(int x, int y, int width, int height, Rgb8 pixel);

 private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
