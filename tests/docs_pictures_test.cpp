// The pictures of the README and the worksheet script: docs/make-pictures.sh still runs
// and makes exactly the pictures committed in docs/pictures, pixel for pixel, so the
// README never shows a stale screen; the square-wave worksheet makes its nine steps.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;

  // Pixel values, not file bytes: another libpng may compress the same picture otherwise.
  const unsigned char* At(unsigned x, unsigned y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

std::optional<Picture> ReadPicture(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

// "" when both show the same pixels, else where they first differ.
std::string Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height)
    return "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " against " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  for (unsigned y = 0; y < a.height; ++y)
    for (unsigned x = 0; x < a.width; ++x)
      if (!std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)))
        return "first different pixel at x " + std::to_string(x) + ", y " + std::to_string(y);
  return "";
}

std::set<std::string> PngNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

class DocsPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fourierlab-docs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Runs one of the scripts in docs/ with the program under test; its exit status.
  int RunScript(const std::string& script) const {
    const std::string command = "sh '" + (source_ / "docs" / script).string() + "' '" + FOURIERLAB_BINARY +
                                "' '" + folder_.string() + "' > /dev/null";
    return std::system(command.c_str());
  }

  const fs::path source_ = FOURIERLAB_SOURCE_DIR;
  fs::path folder_;
};

TEST_F(DocsPictures, MakePicturesRendersExactlyTheCommittedPictures) {
  ASSERT_EQ(RunScript("make-pictures.sh"), 0);
  const fs::path committed = source_ / "docs" / "pictures";
  const std::set<std::string> names = PngNames(committed);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(PngNames(folder_), names) << "docs/pictures and the script's pictures differ in name; "
                                         "run docs/make-pictures.sh and commit its pictures";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto made = ReadPicture(folder_ / name);
    const auto kept = ReadPicture(committed / name);
    ASSERT_TRUE(made && kept);
    EXPECT_EQ(made->width, 640u);
    EXPECT_EQ(Difference(*made, *kept), "") << "the screen has changed: run docs/make-pictures.sh and "
                                               "commit the new pictures after looking at them";
  }
}

TEST_F(DocsPictures, SquareWaveWorksheetChangesTheSumCurveWithEveryStep) {
  ASSERT_EQ(RunScript("worksheet-square-wave.sh"), 0);
  const std::set<std::string> names = PngNames(folder_);
  ASSERT_EQ(names.size(), 9u);
  std::optional<Picture> previous;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto picture = ReadPicture(folder_ / name);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 640u);
    // The sum plot (x 20 to 440, y 230 to 450) shows the harmonic just raised; a lost key
    // would leave two steps alike or the whole series on the menu.
    if (previous) {
      bool sumChanged = false;
      for (unsigned y = 230; y <= 450 && !sumChanged; ++y)
        for (unsigned x = 20; x <= 440 && !sumChanged; ++x)
          sumChanged = !std::equal(picture->At(x, y), picture->At(x, y) + 3, previous->At(x, y));
      EXPECT_TRUE(sumChanged) << "the sum curve is the same as in the step before";
    }
    // White background, monochrome: white and one ink, nothing else.
    std::set<std::array<unsigned char, 3>> colours;
    for (std::size_t i = 0; i + 2 < picture->rgb.size(); i += 3)
      colours.insert({picture->rgb[i], picture->rgb[i + 1], picture->rgb[i + 2]});
    EXPECT_EQ(colours.size(), 2u) << "not in the white monochrome scheme";
    EXPECT_TRUE(colours.contains({255, 255, 255})) << "not in the white monochrome scheme";
    previous = std::move(picture);
  }
}

}  // namespace
}  // namespace fourierlab
