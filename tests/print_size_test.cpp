// Pictures for printing: --out-scale writes the pictures of --out and shot: N times as
// wide and high, every pixel of the screen a sharp N x N square.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "options/command_line.h"
#include "files/picture_files.h"
#include "scenario.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

// Checks the picture scale from both ends: the pixels WritePng puts in a file and the values the
// command line accepts. One canvas is written at three scales, read back through ReadPng into this
// struct and compared with its unscaled RGB bytes. The parser tests touch no files and look only
// at the parsed options and the error text.
struct Png {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
};

// Libpng's simplified read takes two steps: the begin call fills in the size, the finish call
// decodes into the buffer. A failure in either gives nullopt.
std::optional<Png> ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must be set before PNG_IMAGE_SIZE, which depends on it: three bytes a pixel, as the comparison
  // indexes them.
  image.format = PNG_FORMAT_RGB;
  Png png{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) return std::nullopt;
  return png;
}

TEST(PrintSize, EveryPixelBecomesASquareOfTheScale) {
  // The process id keeps test processes that run at once out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-print-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const Canvas canvas = testing::RunScenario("1 Down*10").canvas;
  std::vector<std::uint8_t> expected;
  canvas.ToRgb(expected);
  for (int scale : {1, 3, 8}) {
    SCOPED_TRACE(scale);
    const fs::path path = folder / ("square-" + std::to_string(scale) + ".png");
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), canvas, &error, scale)) << error;
    const auto png = ReadPng(path);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 640 * scale);
    ASSERT_EQ(png->height, 480 * scale);
    // Mismatches are counted and checked once, since an expectation per byte could fail millions
    // of times. Dividing by the scale finds the source pixel: at scale 3, columns 6, 7 and 8 all
    // come from column 2.
    int wrong = 0;
    for (int y = 0; y < png->height; ++y)
      for (int x = 0; x < png->width; ++x)
        for (int k = 0; k < 3; ++k)
          wrong += png->rgb[static_cast<std::size_t>((y * png->width + x) * 3 + k)] !=
                   expected[static_cast<std::size_t>(((y / scale) * 640 + x / scale) * 3 + k)];
    EXPECT_EQ(wrong, 0);
  }
  fs::remove_all(folder);
}

TEST(PrintSize, TheOptionTakesWholeNumbersFromOneToEight) {
  std::string error;
  const auto line = ParseCommandLine({"--headless", "--out-scale", "4", "--out", "a.png"}, &error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->outScale, 4);
  const auto plain = ParseCommandLine({"--headless", "--out", "a.png"}, &error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->outScale, 1);
  // A refusal has to name both the option and the rejected value.
  for (const char* bad : {"0", "9", "2.5", "-1", "x", "1e9", "nan"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseCommandLine({"--headless", "--out-scale", bad}, &error));
    EXPECT_NE(error.find("--out-scale"), std::string::npos) << error;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseCommandLine({"--headless", "--out-scale"}, &error));
}

TEST(ScaleMode, FullScreenFillsUnlessWholeScalesAreAskedFor) {
  std::string error;
  EXPECT_FALSE(ParseCommandLine({}, &error)->wholeScalesOnly);
  EXPECT_TRUE(ParseCommandLine({"--scale-mode", "integer"}, &error)->wholeScalesOnly);
  EXPECT_FALSE(ParseCommandLine({"--scale-mode=fill"}, &error)->wholeScalesOnly);
  for (const char* bad : {"Integer", "smooth", ""}) {
    EXPECT_FALSE(ParseCommandLine({"--scale-mode", bad}, &error)) << bad;
    EXPECT_NE(error.find("--scale-mode"), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseCommandLine({"--scale-mode"}, &error));
}

}  // namespace
}  // namespace fourierlab
