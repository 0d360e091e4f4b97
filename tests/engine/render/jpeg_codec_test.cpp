// The JPEG writer and reader: a picture survives the round trip in size and (within JPEG's loss) colour,
// and bytes that are no JPEG are refused without crashing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/clr/exceptions.h"
#include "engine/render/jpeg_codec.h"
#include "engine/render/texture_2d.h"

using namespace engine;

namespace {

void ExpectClose(Rgb8 actual, Rgb8 expected, int tolerance, const std::string& where) {
  EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << where;
  EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << where;
  EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << where;
}

TEST(JpegCodec, APictureComesBackWithItsSizeAndColoursTheRightWayUp) {
  // Not a multiple of the 8- and 16-pixel blocks, so the edges are padded.
  PixelBuffer pixels(37, 21);
  const Rgb8 top{230, 40, 30};
  const Rgb8 bottom{20, 60, 220};
  pixels.FillRect(0, 0, 37, 10, bottom);
  pixels.FillRect(0, 10, 37, 11, top);
  const std::string jpeg = EncodeJpeg(pixels, 75);
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8) << "a JPEG starts with its start-of-image marker";

  const PixelBuffer back = DecodeJpeg(jpeg);
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 21);
  ExpectClose(back.At(3, 18), top, 12, "the top half (y counts up from the bottom)");
  ExpectClose(back.At(30, 2), bottom, 12, "the bottom half");
}

TEST(JpegCodec, QualityTradesSizeForFidelity) {
  PixelBuffer pixels(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      pixels.Set(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), static_cast<std::uint8_t>((x ^ y) * 4)});
  EXPECT_LT(EncodeJpeg(pixels, 10).size(), EncodeJpeg(pixels, 95).size());
  Texture2D texture(64, 64);
  EXPECT_EQ(texture.EncodeToJPG(500), texture.EncodeToJPG(100)) << "quality is clamped to 100";
}

TEST(JpegCodec, BytesThatAreNoJpegAreRefused) {
  const std::string valid = EncodeJpeg(PixelBuffer(8, 8), 75);
  for (const std::string& bytes : {std::string(), std::string("not a picture at all"), valid.substr(0, 2),
                                   std::string("\xFF\xD8\xFF\xE0garbage", 11)}) {
    EXPECT_THROW(DecodeJpeg(bytes), InvalidDataException) << bytes.size() << " bytes";
  }
}

}  // namespace
