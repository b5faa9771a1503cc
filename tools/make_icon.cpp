// Draws the program's icon (app/program_icon.h) with its own display layer into the icon
// files. Usage: make_icon SIZE OUT.png (SIZE from 16 to 480 pixels, square), or
// make_icon SIZE OUT.svg for the same pixels as a scalable picture: one square per pixel,
// drawn sharp at any size.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/program_icon.h"
#include "display/display.h"
#include "platform/headless/headless_platform.h"

namespace fourierlab {
namespace {

bool WriteIcon(const Canvas& canvas, int size, const std::string& path) {
  const std::vector<std::uint8_t> rgb = IconPixels(canvas, size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// The pixels as SVG: the most common colour as the background, then each run of another
// colour in a row as one rectangle.
bool WriteSvg(const Canvas& canvas, int size, const std::string& path) {
  std::vector<std::uint8_t> whole;
  canvas.ToRgb(whole);
  const auto colour = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * kCanvasWidth + x) * 3;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", whole[at], whole[at + 1], whole[at + 2]);
    return std::string(text);
  };
  std::map<std::string, int> counts;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) ++counts[colour(x, y)];
  const std::string background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
      << "\" viewBox=\"0 0 " << size << " " << size << "\" shape-rendering=\"crispEdges\">\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << size << "\" height=\"" << size << "\" fill=\"" << background << "\"/>\n";
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size;) {
      const std::string fill = colour(x, y);
      int end = x + 1;
      while (end < size && colour(end, y) == fill) ++end;
      if (fill != background)
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\"" << fill
            << "\"/>\n";
      x = end;
    }
  }
  out << "</svg>\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace fourierlab

int main(int argc, char** argv) {
  using namespace fourierlab;
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > kCanvasHeight) {
    std::cerr << "usage: make_icon SIZE OUT.png|OUT.svg (SIZE from 16 to 480)\n";
    return 2;
  }
  HeadlessPlatform platform({}, 1);
  Display display(platform);
  DrawProgramIcon(display, size);
  const std::string path = argv[2];
  const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  if (!(svg ? WriteSvg(display.canvas(), size, path) : WriteIcon(display.canvas(), size, path))) {
    std::cerr << "make_icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
