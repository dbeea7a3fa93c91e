/*
 * Checks that pictures survive being written as PNG and read back, that a PNG without alpha
 * becomes opaque, and that empty, damaged or non-PNG data gives no image rather than a wrong one.
 */
#include "engine/core/Image.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace {

// Gives each channel its own pattern, with alpha below 255 past the first column, so swapped
// channels, rows or columns show up. Red stays within a byte up to a width of 7 (6 x 40 = 240).
engine::Image Gradient(int width, int height) {
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 60);
      p[2] = static_cast<std::uint8_t>(x * y);
      p[3] = static_cast<std::uint8_t>(255 - x * 10);
    }
  }
  return image;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  const engine::Image image = Gradient(5, 3);
  const auto png = image.EncodePng();
  ASSERT_GT(png.size(), 8u);
  const auto back = engine::Image::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 5);
  EXPECT_EQ(back->Height(), 3);
  EXPECT_EQ(back->Pixels(), image.Pixels());
}

TEST(ImageTest, AnEmptyPictureEncodesToNothing) { EXPECT_TRUE(engine::Image().EncodePng().empty()); }

TEST(ImageTest, AnRgbPngKeptByAnEarlierVersionReadsBackOpaque) {
  // Pictures in older profiles were written without alpha.
  const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  std::vector<std::uint8_t> png;
  // The encoder hands over its output through this callback, with the vector passed as context.
  // The picture is 2 x 1 with 3 channels, hence 6 bytes a row.
  stbi_write_png_to_func([](void* c, void* d, int n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(c);
    out->insert(out->end(), static_cast<std::uint8_t*>(d), static_cast<std::uint8_t*>(d) + n);
  }, &png, 2, 1, 3, rgb, 6);
  const auto back = engine::Image::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixels(), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(ImageTest, AnythingButAReadablePngIsRefused) {
  auto png = Gradient(4, 4).EncodePng();
  auto truncated = png;
  truncated.resize(png.size() / 2);
  auto badSignature = png;
  // Byte 1 of a PNG signature is 'P'.
  badSignature[1] = 'J';
  // A BMP header: the decoder could read it, but stored pictures are PNG only.
  const std::vector<std::uint8_t> bmp = {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  for (const auto& bytes : {truncated, badSignature, bmp, std::vector<std::uint8_t>{}})
    EXPECT_EQ(engine::Image::DecodePng(bytes), std::nullopt);
}

}  // namespace
