// The scalable icon has the pixels of the drawn one: make_icon writes both from the same
// drawing.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

TEST(IconSvg, HasThePixelsOfThePngOfTheSameSize) {
  // The process number in the name keeps test processes running at the same time out of each
  // other's files.
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-icon-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  constexpr int kSize = 64;
  for (const char* name : {"icon.png", "icon.svg"}) {
    // The two calls differ in the file name alone; the quotes keep a folder with spaces in one
    // argument.
    const std::string command =
        std::string(FOURIERLAB_MAKE_ICON) + " " + std::to_string(kSize) + " '" + (folder / name).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder / "icon.png").c_str()));
  // Must be set after the header is read and before PNG_IMAGE_SIZE, which derives the buffer from
  // it: 64 x 64 x 3 = 12288 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> png(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, png.data(), 0, nullptr));
  ASSERT_EQ(image.width, static_cast<png_uint_32>(kSize));

  // The SVG's rectangles painted in their order.
  std::ifstream in(folder / "icon.svg");
  const std::string svg(std::istreambuf_iterator<char>(in), {});
  const std::regex rect(
      "<rect x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\" fill=\"#([0-9a-f]{6})\"/>");
  // One more than 0xffffff, so a pixel no rectangle covers counts as a difference.
  std::vector<unsigned long> painted(kSize * kSize, 0x1000000);  // none of the colours
  int rectangles = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), w = std::stoi((*it)[3]), h = std::stoi((*it)[4]);
    const unsigned long fill = std::stoul((*it)[5], nullptr, 16);
    // Checked before painting, since a rectangle past the edge would write into the next row or
    // beyond the vector.
    ASSERT_LE(x + w, kSize);
    ASSERT_LE(y + h, kSize);
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) painted[static_cast<std::size_t>(py * kSize + px)] = fill;
    ++rectangles;
  }
  // Also fails if the expression matches nothing because the elements are written differently.
  EXPECT_GT(rectangles, 1);
  EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos);
  int differences = 0;
  for (std::size_t i = 0; i < painted.size(); ++i) {
    // Packs red, green and blue in the order of the fill's hex digits: bytes 0x12, 0x34, 0x56
    // become 0x123456.
    const unsigned long pixel = static_cast<unsigned long>(png[i * 3]) << 16 | png[i * 3 + 1] << 8 | png[i * 3 + 2];
    differences += painted[i] == pixel ? 0 : 1;
  }
  EXPECT_EQ(differences, 0);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace fourierlab
