// Pixel text and grid text with random texts, positions, colours, fonts and spacings:
// nothing is drawn outside the canvas (the sanitizers watch the pixel array), every pixel
// keeps a colour number 0 to 15 and the text cursor stays in the grid.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "display/display.h"
#include "fuzz_check.h"
#include "platform/headless/headless_platform.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Int() {
    std::int32_t value = 0;
    for (int i = 0; i < 4; ++i) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 8 | Byte());
    return value;
  }
  // Mostly positions near and on the canvas, sometimes anything a double can hold.
  double Position() {
    switch (Byte() % 8) {
      case 0: {
        double value = 0;
        std::uint8_t bytes[sizeof value];
        for (std::uint8_t& b : bytes) b = Byte();
        std::memcpy(&value, bytes, sizeof value);
        return value;
      }
      case 1: return std::numeric_limits<double>::quiet_NaN();
      case 2: return (Byte() & 1 ? -1 : 1) * std::numeric_limits<double>::infinity();
      default: return static_cast<double>(static_cast<std::int16_t>(Int() & 0xFFFF)) / (1 + (Byte() & 3));
    }
  }
  std::string Text() {
    std::string text;
    const std::size_t length = Byte();
    for (std::size_t i = 0; i < length && at_ < size_; ++i) text += static_cast<char>(Byte());
    return text;
  }
  bool empty() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr int kFontNumbers[] = {31, 32, 35, 0, 33, -31, 287};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessPlatform platform({}, 1);
  Display display(platform);
  Reader reader(data, size);
  for (int operation = 0; operation < 64 && !reader.empty(); ++operation) {
    if (reader.Byte() & 1) {
      const double y = reader.Position();
      const double x = reader.Position();
      const int colour = reader.Int();
      // A font is a table, not a number: only the registered numbers name one.
      const Font* font = FontByNumber(kFontNumbers[reader.Byte() % std::size(kFontNumbers)]);
      const int spacing = reader.Byte() & 1 ? reader.Int() : reader.Byte() % 4;
      const std::string text = reader.Text();
      if (font) display.painter().DrawText({x, y}, *font, Colour(colour), Text::Codes(text), spacing);
    } else {
      display.painter().MoveCursor(reader.Int(), reader.Int());
      display.painter().SetColours(Colour(reader.Int()));
      const std::string text = reader.Text();
      display.painter().PrintText(reader.Byte() & 1 ? Text::Codes(text) : Text(text), reader.Byte() & 1);
    }
    Require(display.painter().cursorRow >= 1 && display.painter().cursorRow <= 30 && display.painter().cursorColumn >= 1 &&
                display.painter().cursorColumn <= 80,
            "the text cursor left the grid");
  }
  bool coloursValid = true;
  for (std::uint8_t pixel : display.canvas().pixels()) coloursValid = coloursValid && pixel < 16;
  Require(coloursValid, "a pixel holds a colour above 15");
  return 0;
}
