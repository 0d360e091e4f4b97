#pragma once
// JPEG on libjpeg-turbo: the share writes the result picture with it, and tests read it back.
#include <string>
#include <string_view>

#include "engine/render/pixel_buffer.h"

namespace engine {

// Baseline JPEG of the pixels at quality 1 to 100; InvalidOperationException when the library fails.
std::string EncodeJpeg(const PixelBuffer& pixels, int quality);

// The picture in 24-bit RGB; InvalidDataException for bytes that are no readable JPEG.
PixelBuffer DecodeJpeg(std::string_view bytes);

}  // namespace engine
