// The written picture decoded again: its chunks and checksums sound, and every row of the
// image data the canvas's pixels, for pictures that take each way of the compression (rows
// like the row above, runs of one byte, bytes of their own, rows changed only at an end)
// at the picture's own size and at every enlargement (each one's row is another distance
// back, with its own distance code and extra bits); and read by libpng as well.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "files/picture_files.h"
#include "scenario.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

struct Decoded {
  std::uint32_t width = 0, height = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> rows;  // the inflated image data: a filter byte and the packed pixels a row
};

// Reads the PNG's chunks, checking each chunk's CRC, and inflates the image data with
// zlib, which checks the stream's Adler-32; a fault is a test failure.
Decoded Decode(const std::string& png) {
  Decoded decoded;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string data;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    const auto* start = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(crc32(0L, start, length + 4), BigEndian(png, at + 8 + length)) << "the CRC of " << type;
    const std::string body = png.substr(at + 8, length);
    if (type == "IHDR") {
      decoded.width = BigEndian(body, 0);
      decoded.height = BigEndian(body, 4);
      EXPECT_EQ(body.substr(8), std::string("\x04\x03\x00\x00\x00", 5)) << "4 bits a pixel, a palette";
    } else if (type == "PLTE") {
      for (std::size_t k = 0; k + 3 <= body.size(); k += 3)
        decoded.palette.push_back({static_cast<std::uint8_t>(body[k]), static_cast<std::uint8_t>(body[k + 1]),
                                   static_cast<std::uint8_t>(body[k + 2])});
    } else if (type == "IDAT") {
      data += body;
    }
    at += 12 + length;
  }
  const std::size_t stride = 1 + decoded.width / 2;
  decoded.rows.resize(stride * decoded.height + 1);  // one byte more than needed: a longer stream shows
  uLongf size = decoded.rows.size();
  EXPECT_EQ(uncompress(decoded.rows.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()), Z_OK)
      << "the image data inflates, its checksum right";
  EXPECT_EQ(size, stride * decoded.height);
  decoded.rows.resize(size);
  return decoded;
}

// The picture as libpng reads it, in RGB, or a failure with libpng's message; a warning
// counts as a failure too.
std::vector<std::uint8_t> ReadWithLibpng(const std::string& png, std::uint32_t& width, std::uint32_t& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "libpng: " << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "libpng: " << image.message;
    return {};
  }
  EXPECT_EQ(image.warning_or_error, 0u) << "libpng: " << image.message;
  width = image.width;
  height = image.height;
  return rgb;
}

// Pictures for each way of the compression.
Canvas Blank() { return Canvas(); }
Canvas Stripes() {
  Canvas canvas;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) canvas.Put(x, y, Colour(x / 40));
  return canvas;
}
Canvas Noise() {
  Canvas canvas;
  std::uint32_t state = 12345;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      canvas.Put(x, y, Colour(static_cast<int>(state >> 28)));
    }
  return canvas;
}
// Rows that differ from the row above only in their first or last pixel, or in one in
// the middle; whole rows of one colour after rows of another; rows repeated.
Canvas ChangedAtTheEnds() {
  Canvas canvas = Stripes();
  for (int y = 10; y + 9 < kCanvasHeight; y += 12) {
    canvas.Put(0, y, Colour(15));
    canvas.Put(kCanvasWidth - 1, y + 3, Colour(9));
    canvas.Put(321, y + 5, Colour(7));
    canvas.FillSpan(0, kCanvasWidth - 1, y + 7, Colour(y % 16));
    canvas.FillSpan(0, kCanvasWidth - 1, y + 8, Colour((y + 5) % 16));
    canvas.FillSpan(100, 400, y + 9, Colour(3));
  }
  return canvas;
}
Canvas SquareWaveScreen() { return testing::RunScenario("1 Down*10").canvas; }

struct PictureCase {
  const char* name;
  std::function<Canvas()> make;
  int scale;
};

void PrintTo(const PictureCase& test, std::ostream* out) { *out << test.name << " at scale " << test.scale; }

class WrittenPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WrittenPicture, DecodesToTheCanvasPixels) {
  const Canvas canvas = GetParam().make();
  const int scale = GetParam().scale;
  const fs::path path =
      fs::temp_directory_path() / ("fourierlab-picture-" + std::to_string(::getpid()) + "-" + GetParam().name + ".png");
  std::string error;
  ASSERT_TRUE(WritePng(path.string(), canvas, &error, scale)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(path);

  const Decoded decoded = Decode(png);
  ASSERT_EQ(decoded.width, static_cast<std::uint32_t>(kCanvasWidth * scale));
  ASSERT_EQ(decoded.height, static_cast<std::uint32_t>(kCanvasHeight * scale));
  ASSERT_EQ(decoded.palette.size(), 16u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(decoded.palette[static_cast<std::size_t>(c)], canvas.Displayed(c)) << c;
  ASSERT_EQ(decoded.rows.size(), (1 + decoded.width / 2) * decoded.height);
  const std::size_t stride = 1 + decoded.width / 2;
  int wrongRows = 0;
  for (std::uint32_t y = 0; y < decoded.height; ++y) {
    const std::uint8_t* row = decoded.rows.data() + y * stride;
    bool right = row[0] == 0;  // no row filter
    for (std::uint32_t x = 0; x < decoded.width && right; ++x) {
      const int packed = row[1 + x / 2];
      const int pixel = x % 2 == 0 ? packed >> 4 : packed & 15;
      right = pixel == (canvas.At(static_cast<int>(x) / scale, static_cast<int>(y) / scale) & 15);
    }
    if (!right && ++wrongRows <= 3) ADD_FAILURE() << "row " << y << " is not the canvas's";
  }
  EXPECT_EQ(wrongRows, 0);

  std::uint32_t width = 0, height = 0;
  const std::vector<std::uint8_t> rgb = ReadWithLibpng(png, width, height);
  ASSERT_EQ(width, decoded.width);
  ASSERT_EQ(height, decoded.height);
  // Row by row against the canvas's row in its displayed colours, each pixel `scale` times.
  int wrongRowsRead = 0;
  std::vector<std::uint8_t> expected(static_cast<std::size_t>(width) * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    if (y % static_cast<std::uint32_t>(scale) == 0) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const Rgb shown = canvas.Displayed(canvas.At(static_cast<int>(x) / scale, static_cast<int>(y) / scale) & 15);
        expected[3 * x] = shown.r;
        expected[3 * x + 1] = shown.g;
        expected[3 * x + 2] = shown.b;
      }
    }
    const std::uint8_t* read = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    wrongRowsRead += std::memcmp(read, expected.data(), expected.size()) != 0;
  }
  EXPECT_EQ(wrongRowsRead, 0) << "rows libpng reads otherwise";
}

std::vector<PictureCase> PictureCases() {
  const std::pair<const char*, std::function<Canvas()>> pictures[] = {
      {"blank", Blank},
      {"stripes", Stripes},
      {"noise", Noise},
      {"changed_at_the_ends", ChangedAtTheEnds},
      {"square_wave_screen", SquareWaveScreen},
  };
  std::vector<PictureCase> cases;
  for (const auto& [name, make] : pictures)
    for (int scale = 1; scale <= 8; ++scale) cases.push_back({name, make, scale});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, WrittenPicture, ::testing::ValuesIn(PictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& param) {
                           return std::string(param.param.name) + "_scale_" + std::to_string(param.param.scale);
                         });

}  // namespace
}  // namespace fourierlab
