/*
 * Converts colours to bytes and keeps them in one flat array. At and Set go through Offset, which
 * checks the bounds and turns the y axis over; the fills clip first and then use Set.
 */
#include "engine/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/clr/exceptions.h"

namespace engine {

Rgb8 ToRgb8(const Color& colour) {
  auto channel = [](float v) {
    // Clamping comes first so the cast to a byte cannot wrap: 0.5 gives 127.5 and rounds to 128,
    // and 1.7 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

PixelBuffer::PixelBuffer(int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeException("PixelBuffer: a picture of " + std::to_string(width) + "x" +
                                      std::to_string(height) + " pixels");
  bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u, 0);
}

std::size_t PixelBuffer::Offset(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_)
    throw ArgumentOutOfRangeException("PixelBuffer: pixel " + std::to_string(x) + "," + std::to_string(y) +
                                      " is outside " + std::to_string(width_) + "x" + std::to_string(height_));
  // y counts up from the bottom while rows run down from the top. In a 4x3 picture, pixel (1, 0)
  // is in row 2, at byte (2 * 4 + 1) * 3 = 27.
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  return (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3u;
}

Rgb8 PixelBuffer::At(int x, int y) const {
  const std::size_t at = Offset(x, y);
  return {bytes_.at(at), bytes_.at(at + 1), bytes_.at(at + 2)};
}

void PixelBuffer::Set(int x, int y, Rgb8 pixel) {
  const std::size_t at = Offset(x, y);
  bytes_.at(at) = pixel.r;
  bytes_.at(at + 1) = pixel.g;
  bytes_.at(at + 2) = pixel.b;
}

void PixelBuffer::Fill(Rgb8 pixel) { FillRect(0, 0, width_, height_, pixel); }

void PixelBuffer::FillRect(int x, int y, int width, int height, Rgb8 pixel) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  // Clipping keeps Set from throwing: x = -2 with width 5 fills columns 0 to 2. A zero or negative
  // width fills nothing.
  const int x1 = std::min(x + width, width_);
  const int y1 = std::min(y + height, height_);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) Set(px, py, pixel);
}

}  // namespace engine
