// The desktop window on a real X server (Xvfb): keys typed with xdotool, the window's
// pixels read back with xwd and compared with the headless runner's picture of the same
// keys, and Alt+G's screen copies. Skipped where Xvfb, xdotool or xwd is missing.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "sdl_program.h"
#include "wave_fixtures.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;
using testing::DesktopProcess;

// What a shell command prints, without the final line break.
std::string Capture(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

bool Have(const char* tool) { return !Capture(std::string("command -v ") + tool).empty(); }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::optional<Picture> ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return picture;
}

// An X window dump (xwd) of a 24- or 32-bit TrueColor window.
std::optional<Picture> ReadXwd(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  const auto card32 = [&](std::size_t at) -> std::uint32_t {
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
           data[at + 3];
  };
  if (data.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = card32(0), width = card32(16), height = card32(20), byteOrder = card32(28),
                      bitsPerPixel = card32(44), bytesPerLine = card32(48), colours = card32(76);
  const std::uint32_t masks[3] = {card32(56), card32(60), card32(64)};
  if (bitsPerPixel != 32 && bitsPerPixel != 24) return std::nullopt;
  const std::size_t start = headerSize + std::size_t{colours} * 12;
  if (data.size() < start + std::size_t{bytesPerLine} * height) return std::nullopt;
  Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
  const std::size_t bytes = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t{y} * bytesPerLine + x * bytes;
      std::uint32_t value = 0;
      for (std::size_t k = 0; k < bytes; ++k)
        value |= std::uint32_t{data[at + k]} << (byteOrder == 0 ? 8 * k : 8 * (bytes - 1 - k));
      std::uint8_t channel[3];
      for (int c = 0; c < 3; ++c) {
        std::uint32_t mask = masks[c], v = value & mask;
        while (mask && !(mask & 1)) {
          mask >>= 1;
          v >>= 1;
        }
        channel[c] = static_cast<std::uint8_t>(v);
      }
      picture.pixels.push_back({channel[0], channel[1], channel[2]});
    }
  }
  return picture;
}

int CountDifferences(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] == b.pixels[i] ? 0 : 1;
  return count;
}

// A private X server for the test and the program in it at scale 1.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!Have(tool)) GTEST_SKIP() << tool << " is missing (apt-get install xvfb xdotool x11-apps)";
    folder = fs::temp_directory_path() / ("fourierlab-window-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!StartServer("1920x1200")) GTEST_SKIP() << "Xvfb did not start";
  }
  void TearDown() override {
    StopServer();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // A private X server with one screen of that size (WIDTHxHEIGHT), without a window
  // manager; false when it did not start.
  bool StartServer(const std::string& screen) {
    display.clear();
    // Xvfb picks a free display itself and writes its number. It keeps what a test sets
    // up before the program starts (-noreset): by default an X server starts afresh, with
    // its own keyboard map, each time its last client leaves.
    const fs::path number = folder / "display";
    fs::remove(number);
    xvfbPid = Capture("Xvfb -displayfd 3 -screen 0 " + screen + "x24 -nolisten tcp -noreset 3>'" + number.string() +
                      "' >/dev/null 2>&1 & echo $!");
    for (int i = 0; i < 100 && display.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream in(number);
      std::string text;
      if (std::getline(in, text) && !text.empty()) display = ":" + text;
    }
    return !display.empty();
  }
  void StopServer() {
    program.reset();
    if (!xvfbPid.empty())
      Capture("kill " + xvfbPid + "; while kill -0 " + xvfbPid + " 2>/dev/null; do sleep 0.05; done");
    xvfbPid.clear();
  }
  // Runs an X client against the test's server; none may hang the test.
  std::string X(const std::string& command) {
    return Capture("DISPLAY=" + display + " timeout 20 " + command + " 2>/dev/null");
  }

  // Starts the program and waits for its window; false when no window showed up.
  bool StartProgram(const std::string& recording = "") {
    std::vector<std::string> arguments{"--scale", "1", "--grab-dir", folder.string()};
    std::vector<std::string> environment;
    if (recording.empty()) {
      arguments.push_back("--mute");
    } else {
      environment.push_back("SDL_AUDIODRIVER=disk");
      environment.push_back("SDL_DISKAUDIOFILE=" + recording);
    }
    return StartProgramWith(arguments, environment);
  }
  bool StartProgramWith(const std::vector<std::string>& arguments, std::vector<std::string> environment = {}) {
    environment.push_back("DISPLAY=" + display);
    environment.push_back("SDL_VIDEODRIVER=x11");
    program = std::make_unique<DesktopProcess>(arguments, environment);
    window = X("xdotool search --sync --onlyvisible --name '^fourierlab$' | head -n 1");
    if (window.empty()) return false;
    X("xdotool windowfocus --sync " + window);
    return true;
  }
  std::string Title() { return X("xdotool getwindowname " + window); }
  // The window's title once it is `expected`, or the last one after `seconds`.
  std::string TitleBecoming(const std::string& expected, double seconds) {
    std::string title;
    for (int i = 0; i < seconds * 10; ++i) {
      title = Title();
      if (title == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return title;
  }
  void Keys(const std::string& keys) { X("xdotool key --delay 50 " + keys); }

  std::optional<Picture> Screenshot() {
    const fs::path dump = folder / "window.xwd";
    X("xwd -silent -id " + window + " -out '" + dump.string() + "'");
    return ReadXwd(dump);
  }
  // The window's picture once it equals `expected`, or the last one after ten seconds.
  std::optional<Picture> ScreenshotMatching(const Picture& expected) {
    std::optional<Picture> shot;
    for (int i = 0; i < 50; ++i) {
      shot = Screenshot();
      if (shot && CountDifferences(*shot, expected) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return shot;
  }
  // The faults of the window at WIDTHxHEIGHT against `expected` placed at (x, y) at
  // `scale`, once there are none, or the last count after ten seconds (-1 for no dump
  // of that size). A test waits for the picture instead of a time, which a busy machine
  // may not keep.
  int LetterboxFaultsWithin(const Picture& expected, int width, int height, int x, int y, int scale);
  std::optional<Picture> Headless(const std::string& keys) {
    const fs::path out = folder / "headless.png";
    Capture(std::string(FOURIERLAB_BINARY) + " --headless --keys '" + keys + "' --out '" + out.string() + "'");
    return ReadPng(out);
  }

  fs::path folder;
  std::string xvfbPid, display, window;
  std::unique_ptr<DesktopProcess> program;
};

// The pixels of `shot` outside the picture placed at (x, y) at whole-number `scale` that
// are not black, plus the pixels inside that differ from `picture`.
int LetterboxFaults(const Picture& shot, const Picture& picture, int x, int y, int scale);

int WindowTest::LetterboxFaultsWithin(const Picture& expected, int width, int height, int x, int y, int scale) {
  int faults = -1;
  for (int i = 0; i < 100 && faults != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto shot = Screenshot();
    if (shot && shot->width == width && shot->height == height) faults = LetterboxFaults(*shot, expected, x, y, scale);
  }
  return faults;
}

TEST_F(WindowTest, WindowShowsTheHeadlessPictureOfTheSameKeys) {
  const auto expected = Headless("3");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("3");
  const auto shot = ScreenshotMatching(*expected);
  ASSERT_TRUE(shot) << "no window dump";
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(CountDifferences(*shot, *expected), 0) << "pixels differ from the headless picture";

  // RETURN back to the menu, RETURN and "j" end the program like any exit; each key once
  // the picture of the one before shows.
  std::string keys = "3";
  for (const char* key : {"Return", "Return"}) {
    Keys(key);
    keys += std::string(" ") + key;
    const auto shown = Headless(keys);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(ScreenshotMatching(*shown));
  }
  Keys("j");
  EXPECT_EQ(program->Wait(10), 0) << program->Output();
}

TEST_F(WindowTest, AltGSavesTheShownPictureUnderTheNextFreeNumbers) {
  std::ofstream(folder / "GRAB_01.png") << "kept";
  const auto expected = Headless("3");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("3");
  ASSERT_TRUE(ScreenshotMatching(*expected));
  Keys("alt+g");
  Keys("alt+g");
  for (int i = 0; i < 50 && !fs::exists(folder / "GRAB_03.png"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (const char* name : {"GRAB_02.png", "GRAB_03.png"}) {
    const auto grab = ReadPng(folder / name);
    ASSERT_TRUE(grab) << name << ": " << program->Output();
    EXPECT_EQ(CountDifferences(*grab, *expected), 0) << name;
  }
  std::ifstream kept(folder / "GRAB_01.png");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "kept");
  // The program saw none of it: the screen still waits for its key.
  EXPECT_EQ(CountDifferences(*Screenshot(), *expected), 0);
  EXPECT_EQ(program->Wait(0), -1);

  // Alt alone is the program's: a key press that ends the wait and shows the live panel.
  const auto afterAlt = Headless("3 Alt");
  ASSERT_TRUE(afterAlt);
  ASSERT_NE(CountDifferences(*afterAlt, *expected), 0);
  Keys("alt");
  EXPECT_EQ(CountDifferences(*ScreenshotMatching(*afterAlt), *afterAlt), 0);
}

// Started from the menu (no terminal, no --grab-dir), Alt+G saves into a folder
// "fourierlab" of the pictures folder, made at the first copy, or into the school's folder.
TEST_F(WindowTest, AltGFromTheMenuSavesIntoThePicturesFolder) {
  const fs::path home = folder / "home";
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    std::vector<std::string> environment;
    fs::path saved;
  } cases[] = {
      {{"FOURIERLAB_GRAB_DIR", "XDG_CONFIG_HOME"}, home / "Bilder" / "fourierlab" / "GRAB_01.png"},
      {{"FOURIERLAB_GRAB_DIR=" + (folder / "school" / "class").string(), "XDG_CONFIG_HOME"},
       folder / "school" / "class" / "GRAB_01.png"},
  };
  const bool inCurrentFolder = fs::exists("GRAB_01.png");
  for (const Case& c : cases) {
    std::vector<std::string> environment = c.environment;
    environment.push_back("HOME=" + home.string());
    ASSERT_TRUE(StartProgramWith({"--scale", "1", "--mute"}, environment)) << program->Output();
    Keys("alt+g");
    for (int i = 0; i < 50 && !fs::exists(c.saved); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(ReadPng(c.saved)) << c.saved << ": " << program->Output();
    program.reset();
  }
  EXPECT_EQ(fs::exists("GRAB_01.png"), inCurrentFolder) << "a copy went to the current folder";
}

TEST_F(WindowTest, TypedLettersReachTheProgramInItsCodePage) {
  // The own synthesis asks for a number and echoes what is typed, umlauts included.
  // Letters the keyboard map lacks would have xdotool map a spare key for each just
  // before the press and take it back after the release; on a busy machine the program
  // looks the key up after that and gets no letter, or one key late. So the map gets
  // them once, before the program starts, and the test makes sure it holds them. And a
  // key xdotool holds longer than the auto-repeat delay, on a busy machine, would type
  // its letter twice: auto-repeat is off.
  if (Have("xmodmap")) {
    X("xmodmap -e 'keycode any = adiaeresis Adiaeresis' -e 'keycode any = ssharp'");
    const std::string map = X("xmodmap -pke");
    ASSERT_NE(map.find("= adiaeresis"), std::string::npos) << map;
    ASSERT_NE(map.find("= ssharp"), std::string::npos) << map;
  }
  if (Have("xset")) X("xset r off");
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("5");
  const auto prompt = Headless("5");
  ASSERT_TRUE(prompt);
  ASSERT_EQ(CountDifferences(*ScreenshotMatching(*prompt), *prompt), 0);
  // One letter at a time, each once the one before shows.
  std::string keys = "5";
  for (const char* letter : {"ä", "z", "y", "ß"}) {
    X(std::string("xdotool type '") + letter + "'");
    keys += std::string(" ") + letter;
    const auto expected = Headless(keys);
    ASSERT_TRUE(expected);
    const auto shot = ScreenshotMatching(*expected);
    ASSERT_TRUE(shot);
    EXPECT_EQ(CountDifferences(*shot, *expected), 0) << keys << ": " << program->Output();
  }
}

TEST_F(WindowTest, HeldKeyRepeats) {
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("1");
  const auto entered = Headless("1");
  ASSERT_TRUE(entered);
  ASSERT_TRUE(ScreenshotMatching(*entered));
  // Held for two seconds, Down lowers the fundamental again and again: the picture is
  // the runner's after several presses of Down.
  X("xdotool keydown Down");
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  X("xdotool keyup Down");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto shot = Screenshot();
  ASSERT_TRUE(shot);
  int presses = 0;
  for (int n = 1; n <= 80 && presses == 0; ++n) {
    const auto after = Headless("1 Down*" + std::to_string(n));
    if (after && CountDifferences(*shot, *after) == 0) presses = n;
  }
  EXPECT_GE(presses, 5) << "no picture of 5 to 80 presses matches";
}

TEST_F(WindowTest, AltHPlaysTheCurveOfTheLowerPlot) {
  const fs::path recording = folder / "sound.raw";
  ASSERT_TRUE(StartProgram(recording.string())) << program->Output();
  Keys("1");
  const auto entered = Headless("1");
  ASSERT_TRUE(entered);
  ASSERT_EQ(CountDifferences(*ScreenshotMatching(*entered), *entered), 0);
  Keys("alt+h");
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  // Alt+H was the window's: the screen did not leave for the menu.
  EXPECT_EQ(CountDifferences(*Screenshot(), *Headless("1")), 0);
  program->Signal(SIGINT);
  ASSERT_EQ(program->Wait(5), 0) << program->Output();

  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  // The only sound of the run, from its first to its last sample, and its sign changes:
  // the square wave's sum sounds with its fundamental at 220 Hz for two seconds.
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  constexpr double kRate = 48000;
  const double seconds = static_cast<double>(last - first) / kRate;
  EXPECT_NEAR(seconds, 2.0, 0.05);
  int signChanges = 0;
  int previous = 0;
  for (std::size_t k = first; k < last; ++k) {
    if (samples[k] == 0) continue;
    const int sign = samples[k] > 0 ? 1 : -1;
    signChanges += previous != 0 && sign != previous ? 1 : 0;
    previous = sign;
  }
  EXPECT_NEAR(signChanges / 2.0 / seconds, 220, 5);
}

// The pixels of `shot` outside the picture placed at (x, y) at whole-number `scale` that
// are not black, plus the pixels inside that differ from `picture`.
int LetterboxFaults(const Picture& shot, const Picture& picture, int x, int y, int scale) {
  int faults = 0;
  for (int sy = 0; sy < shot.height; ++sy) {
    for (int sx = 0; sx < shot.width; ++sx) {
      const int px = sx - x;
      const int py = sy - y;
      const bool inside = px >= 0 && py >= 0 && px < picture.width * scale && py < picture.height * scale;
      const Rgb expected = inside ? picture.At(px / scale, py / scale) : Rgb{0, 0, 0};
      faults += shot.At(sx, sy) == expected ? 0 : 1;
    }
  }
  return faults;
}

TEST_F(WindowTest, ResizedWindowScalesByWholeNumbersCentredOnBlack) {
  const auto expected = Headless("3");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("3");
  ASSERT_TRUE(ScreenshotMatching(*expected));
  struct Case {
    int width, height, x, y, scale;
  } cases[] = {{1000, 700, 180, 110, 1}, {1300, 1000, 10, 20, 2}, {1280, 960, 0, 0, 2}};
  for (const Case& c : cases) {
    X("xdotool windowmove " + window + " 0 0 windowsize " + window + " " + std::to_string(c.width) + " " +
      std::to_string(c.height));
    int faults = -1;
    for (int i = 0; i < 50 && faults != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const auto shot = Screenshot();
      if (shot && shot->width == c.width && shot->height == c.height)
        faults = LetterboxFaults(*shot, *expected, c.x, c.y, c.scale);
    }
    EXPECT_EQ(faults, 0) << c.width << "x" << c.height;
  }
}

TEST_F(WindowTest, EveryKeyOfATopicScreenShowsTheRunnersPictureOfTheSameKeys) {
  // A key changes parts of the picture, and only they are handed to the screen: after
  // each key the whole window, at scale 2 beside a border, shows the runner's picture.
  ASSERT_TRUE(StartProgram()) << program->Output();
  X("xdotool windowmove " + window + " 0 0 windowsize " + window + " 1300 1000");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string keys = "1";
  Keys(keys);
  for (const char* key : {"", "Down", "Up", "Right", "Right", "Down", "Down", "Left", "Up", "Right", "Up"}) {
    if (*key) {
      Keys(key);
      keys += std::string(" ") + key;
    }
    const auto expected = Headless(keys);
    ASSERT_TRUE(expected);
    int faults = -1;
    for (int i = 0; i < 50 && faults != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const auto shot = Screenshot();
      if (shot && shot->width == 1300 && shot->height == 1000) faults = LetterboxFaults(*shot, *expected, 10, 20, 2);
    }
    EXPECT_EQ(faults, 0) << keys;
  }
}

TEST_F(WindowTest, AltGSaysInTheTitleWhatHappenedForThreeSeconds) {
  const fs::path grabs = folder / "grabs";
  fs::create_directories(grabs);
  std::ofstream(grabs / "GRAB_01.png") << "kept";
  std::ofstream(grabs / "GRAB_02.png") << "kept";
  const auto expected = Headless("3");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(StartProgramWith({"--scale", "1", "--mute", "--grab-dir", grabs.string()})) << program->Output();
  Keys("3");
  ASSERT_TRUE(ScreenshotMatching(*expected));
  EXPECT_EQ(Title(), "fourierlab");

  Keys("alt+g");
  EXPECT_EQ(TitleBecoming("GRAB_03.png gespeichert", 2), "GRAB_03.png gespeichert");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(fs::exists(grabs / "GRAB_03.png"));
  // The notice is in the title only: the picture is the screen's as it was.
  EXPECT_EQ(CountDifferences(*Screenshot(), *expected), 0);
  EXPECT_EQ(TitleBecoming("fourierlab", 5), "fourierlab");
  const double shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NEAR(shown, 3, 0.5);

  // The folder went away while the program ran: the title says why nothing was saved.
  fs::remove_all(grabs);
  Keys("alt+g");
  EXPECT_EQ(TitleBecoming("Bild nicht gespeichert: Ordner fehlt", 2), "Bild nicht gespeichert: Ordner fehlt");
  EXPECT_EQ(CountDifferences(*Screenshot(), *expected), 0);
  EXPECT_FALSE(fs::exists(grabs));
  EXPECT_EQ(program->Wait(0), -1) << "the program goes on";
}

TEST_F(WindowTest, AltIShowsTheIdealCurveAndItsFiguresAtOnce) {
  const auto plain = Headless("1");
  const auto shown = Headless("1 Alt+I");
  ASSERT_TRUE(plain && shown);
  ASSERT_TRUE(StartProgram()) << program->Output();
  Keys("1");
  ASSERT_EQ(CountDifferences(*ScreenshotMatching(*plain), *plain), 0);
  // No other key follows: the curve and its figures show without one, and the title
  // (UTF-8, as window managers read it) holds the figures too.
  Keys("alt+i");
  EXPECT_EQ(CountDifferences(*ScreenshotMatching(*shown), *shown), 0) << "the curve waits for another key";
  const std::string figures =
      "fourierlab \u2013 Idealkurve: Abweichung 11.8 % von Uo (Effektivwert), \u00dcberschwingen 9.0 % des Sprungs";
  std::string title;
  for (int i = 0; i < 30 && title.find(figures) == std::string::npos; ++i) {
    title = X("env LC_ALL=C.UTF-8 xprop -id " + window + " _NET_WM_NAME");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(title.find("\"" + figures + "\""), std::string::npos) << title;
  Keys("alt+i");
  EXPECT_EQ(CountDifferences(*ScreenshotMatching(*plain), *plain), 0) << "the curve stays after the second Alt+I";
  EXPECT_EQ(TitleBecoming("fourierlab", 3), "fourierlab");
}

TEST_F(WindowTest, WithoutASoundDeviceOnlyTheProgramSaysSo) {
  // The sound drivers SDL finds by itself; on a machine without a sound card its ALSA
  // library would print its own errors.
  ASSERT_TRUE(StartProgramWith({"--scale", "1"}, {"SDL_AUDIODRIVER"})) << program->Output();
  Keys("Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  Keys("j");
  EXPECT_EQ(program->Wait(10), 0);
  std::istringstream lines(program->Output());
  std::string line;
  while (std::getline(lines, line)) EXPECT_TRUE(line.starts_with("fourierlab: ")) << line;
}

// Alt+M records two seconds from SDL's capture device (here its disk driver, which reads
// a file of samples) onto the drawing screen, as --wave-file shows the same samples;
// without a capture device the title says so and the picture stays.
TEST_F(WindowTest, AltMRecordsFromTheCaptureDeviceOntoTheDrawingScreen) {
  constexpr int kRate = 48000;
  std::vector<float> samples(3 * kRate);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(testing::ToneAt(testing::KnownTone(), 220, static_cast<double>(i) / kRate));
  const fs::path raw = folder / "microphone.raw";
  std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(samples.data()),
                                            static_cast<std::streamsize>(samples.size() * sizeof(float)));
  // The first two seconds, which the recording takes, as a WAV file for the runner.
  const fs::path wave = folder / "recorded.wav";
  {
    const std::uint32_t dataBytes = 2 * kRate * sizeof(float);
    std::vector<std::uint8_t> header;
    const auto put = [&](std::uint32_t value, int count) {
      for (int i = 0; i < count; ++i) header.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto id = [&](const char* text) { header.insert(header.end(), text, text + 4); };
    id("RIFF");
    put(36 + dataBytes, 4);
    id("WAVE");
    id("fmt ");
    put(16, 4);
    put(3, 2);  // 32-bit float
    put(1, 2);
    put(kRate, 4);
    put(kRate * 4, 4);
    put(4, 2);
    put(32, 2);
    id("data");
    put(dataBytes, 4);
    std::ofstream file(wave, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  }
  const fs::path out = folder / "recorded.png";
  Capture(std::string(FOURIERLAB_BINARY) + " --headless --wave-file '" + wave.string() + "' --out '" + out.string() + "'");
  const auto recorded = ReadPng(out);
  const auto plain = Headless("1");
  ASSERT_TRUE(recorded && plain);

  const std::vector<std::string> arguments = {"--scale", "1", "--mute"};
  ASSERT_TRUE(StartProgramWith(arguments, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + raw.string()}))
      << program->Output();
  Keys("1");
  ASSERT_EQ(CountDifferences(*ScreenshotMatching(*plain), *plain), 0);
  Keys("alt+m");
  EXPECT_EQ(CountDifferences(*ScreenshotMatching(*recorded), *recorded), 0);
  Keys("Return Return j");
  EXPECT_EQ(program->Wait(10), 0) << program->Output();

  ASSERT_TRUE(StartProgramWith(arguments, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + (folder / "none.raw").string()}))
      << program->Output();
  Keys("1");
  ASSERT_EQ(CountDifferences(*ScreenshotMatching(*plain), *plain), 0);
  Keys("alt+m");
  EXPECT_EQ(TitleBecoming("fourierlab \u2013 Kein Mikrofon da oder keine Erlaubnis dafür.", 5),
            "fourierlab \u2013 Kein Mikrofon da oder keine Erlaubnis dafür.");
  EXPECT_EQ(CountDifferences(*Screenshot(), *plain), 0);
  EXPECT_EQ(program->Wait(0), -1) << "the program goes on";
}

// The window with its assumed title bar on screens of several sizes.
TEST_F(WindowTest, WindowOpensAtTheLargestScaleThatFitsTheScreenAndStaysOnIt) {
  struct Case {
    std::string screen;
    std::vector<std::string> arguments;
    int width, height, x, y;
    const char* says;  // the line about a lowered --scale, or empty
  } cases[] = {
      {"1920x1080", {}, 1280, 960, 320, 80, ""},
      {"1280x1024", {"--scale", "3"}, 1280, 960, 0, 52,
       "--scale 3 does not fit the screen (1280 x 1024); the window opens at scale 2"},
      {"1280x1024", {"--scale", "16"}, 1280, 960, 0, 52, "--scale 16 does not fit"},
      {"1280x1024", {"--scale", "3", "--lang", "fr"}, 1280, 960, 0, 52,
       "--scale 3 ne tient pas sur l'écran (1280 x 1024) ; la fenêtre s'ouvre à l'échelle 2\n"},
      {"1280x960", {}, 640, 480, 320, 260, ""},
      {"3840x2160", {}, 2560, 1920, 640, 140, ""},
      {"1024x768", {"--scale", "1"}, 640, 480, 192, 164, ""},
  };
  for (const Case& c : cases) {
    StopServer();
    ASSERT_TRUE(StartServer(c.screen)) << c.screen;
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--mute");
    ASSERT_TRUE(StartProgramWith(arguments)) << c.screen << ": " << program->Output();
    const std::string geometry = X("xdotool getwindowgeometry --shell " + window);
    const auto value = [&](const std::string& name) {
      const auto at = geometry.find("\n" + name + "=");
      return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + name.size() + 2);
    };
    EXPECT_EQ(value("WIDTH"), c.width) << c.screen << "\n" << geometry;
    EXPECT_EQ(value("HEIGHT"), c.height) << c.screen;
    EXPECT_EQ(value("X"), c.x) << c.screen;
    EXPECT_EQ(value("Y"), c.y) << c.screen;
    const std::string output = program->Output();
    if (*c.says)
      EXPECT_NE(output.find(std::string("fourierlab: ") + c.says), std::string::npos) << output;
    else
      EXPECT_EQ(output.find("does not fit"), std::string::npos) << output;
  }
}

TEST_F(WindowTest, MouseClicksAndDragsPressTheKeysTheyPointAt) {
  const auto expected = Headless("1 Right*3 Up*5");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(StartProgram()) << program->Output();
  // At scale 2 with the picture at (10, 20): canvas pixel (x, y) is window point
  // (10 + 2x, 20 + 2y).
  X("xdotool windowmove " + window + " 0 0 windowsize " + window + " 1300 1000");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto at = [&](int x, int y) {
    return "mousemove --window " + window + " " + std::to_string(10 + 2 * x) + " " + std::to_string(20 + 2 * y);
  };
  // The menu line of key 1, then the bar of order 7, then a drag from above it to the
  // height of five steps up.
  X("xdotool " + at(100, 58) + " click 1");
  const auto entered = Headless("1");
  ASSERT_TRUE(entered);
  ASSERT_EQ(LetterboxFaultsWithin(*entered, 1300, 1000, 10, 20, 2), 0) << "the square wave";
  X("xdotool " + at(520, 200) + " click 1");
  const auto selected = Headless("1 Right*3");
  ASSERT_TRUE(selected);
  ASSERT_EQ(LetterboxFaultsWithin(*selected, 1300, 1000, 10, 20, 2), 0) << "order 7 selected";
  // The bar follows the held button: the picture shows the five steps before the release.
  X("xdotool " + at(520, 100) + " mousedown 1 sleep 0.2 " + at(520, 101) + " sleep 0.1 " + at(520, 103));
  const auto faultsNow = [&] { return LetterboxFaultsWithin(*expected, 1300, 1000, 10, 20, 2); };
  EXPECT_EQ(faultsNow(), 0) << "while the button is held: " << program->Output();
  X("xdotool mouseup 1");
  EXPECT_EQ(faultsNow(), 0) << program->Output();

  // A click beside the picture is nothing; "<┘=Menü" in the edit bar leaves the screen.
  X("xdotool mousemove --window " + window + " 5 5 click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  X("xdotool " + at(510, 471) + " click 1");
  const auto menu = Headless("wait:1");
  ASSERT_TRUE(menu);
  std::optional<Picture> shot;
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shot = Screenshot();
    // The menu's frame: its title band, where the series screen shows its own title.
    if (shot && LetterboxFaults(*shot, *menu, 10, 20, 2) < 2000) break;
  }
  ASSERT_TRUE(shot);
  EXPECT_LT(LetterboxFaults(*shot, *menu, 10, 20, 2), 2000) << "not back on the menu";
}

// Full screen on Xvfb's 1920 x 1200: the picture fills the height at 2.5 times, from x 160.
TEST_F(WindowTest, FullScreenFillsTheHeightWithSharpPixelsAndTheMouseFollows) {
  const auto expected = Headless("1");
  ASSERT_TRUE(expected);
  program = std::make_unique<DesktopProcess>(std::vector<std::string>{"--fullscreen", "--mute"},
                                             std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
  window = X("xdotool search --sync --onlyvisible --name '^fourierlab$' | head -n 1");
  ASSERT_FALSE(window.empty()) << program->Output();
  // Without a window manager the full-screen window keeps its size; it gets the screen's.
  X("xdotool windowmove " + window + " 0 0 windowsize " + window + " 1920 1200");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // The menu line of key 1 at canvas (100, 58).
  X("xdotool mousemove " + std::to_string(160 + 250) + " " + std::to_string(58 * 5 / 2 + 1) + " click 1");
  int wrong = -1;
  int border = -1;
  for (int i = 0; i < 50 && wrong != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto shot = Screenshot();
    if (!shot || shot->width != 1920 || shot->height != 1200) continue;
    // The middle of each canvas pixel shows its colour; beside the picture all is black.
    wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        wrong += shot->At(160 + x * 5 / 2 + 1, y * 5 / 2 + 1) == expected->At(x, y) ? 0 : 1;
    border = 0;
    for (int y = 0; y < 1200; y += 7)
      for (int x : {0, 159, 1760, 1919}) border += shot->At(x, y) == Rgb{0, 0, 0} ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0) << program->Output();
  EXPECT_EQ(border, 0);
}

TEST_F(WindowTest, FullScreenWithWholeScalesOnlyKeepsScaleTwo) {
  const auto expected = Headless("1");
  ASSERT_TRUE(expected);
  program = std::make_unique<DesktopProcess>(std::vector<std::string>{"--fullscreen", "--scale-mode", "integer", "--mute"},
                                             std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
  window = X("xdotool search --sync --onlyvisible --name '^fourierlab$' | head -n 1");
  ASSERT_FALSE(window.empty()) << program->Output();
  X("xdotool windowmove " + window + " 0 0 windowsize " + window + " 1920 1200");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  X("xdotool mousemove " + std::to_string(320 + 200) + " " + std::to_string(120 + 116) + " click 1");
  int faults = -1;
  for (int i = 0; i < 50 && faults != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto shot = Screenshot();
    if (shot && shot->width == 1920 && shot->height == 1200) faults = LetterboxFaults(*shot, *expected, 320, 120, 2);
  }
  EXPECT_EQ(faults, 0) << program->Output();
}

}  // namespace
}  // namespace fourierlab
#endif
