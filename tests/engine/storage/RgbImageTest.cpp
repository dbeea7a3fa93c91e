/*
 * Checks that a picture survives encoding to PNG and decoding back byte for byte, and that
 * unusable pictures or bytes give an empty result instead of a wrong one.
 */
#include "engine/storage/RgbImage.hpp"

#include <gtest/gtest.h>

namespace {

engine::RgbImage Gradient(int width, int height) {
  engine::RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(x, y);
      // No product wraps at the sizes used here: at 5 x 3 the last pixel is (160, 120, 8). Red
      // follows x and green follows y, so swapped axes or channels would change the bytes.
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 60);
      p[2] = static_cast<std::uint8_t>(x * y);
    }
  }
  return image;
}

TEST(RgbImageTest, PngRoundTripKeepsEveryPixel) {
  const engine::RgbImage image = Gradient(5, 3);
  const auto png = image.EncodePng();
  ASSERT_GT(png.size(), 8u);
  const auto back = engine::RgbImage::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width, 5);
  EXPECT_EQ(back->Height, 3);
  EXPECT_EQ(back->Pixels, image.Pixels);
}

TEST(RgbImageTest, EmptyOrMismatchedPicturesEncodeToNothing) {
  engine::RgbImage broken(2, 2);
  // One byte short of the 12 that 2 x 2 pixels need, while width and height still say 2.
  broken.Pixels.pop_back();
  EXPECT_TRUE(engine::RgbImage().EncodePng().empty());
  EXPECT_TRUE(broken.EncodePng().empty());
}

TEST(RgbImageTest, AnythingButAReadablePngIsRefused) {
  auto png = Gradient(4, 4).EncodePng();
  auto truncated = png;
  truncated.resize(png.size() / 2);
  auto badSignature = png;
  // Byte 1 of a PNG signature is 'P', so only the signature is wrong and the rest stays intact.
  badSignature[1] = 'J';
  // A BMP header: the decoder could read it, but stored pictures are PNG only.
  const std::vector<std::uint8_t> bmp = {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  for (const auto& bytes : {truncated, badSignature, bmp, std::vector<std::uint8_t>{}})
    EXPECT_EQ(engine::RgbImage::DecodePng(bytes), std::nullopt);
}

}  // namespace
