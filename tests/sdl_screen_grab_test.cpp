// Alt+G's screen copies: numbered files that never replace one another.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontends/desktop/grab_folder.h"
#include "frontends/desktop/screen_grab.h"
#include "state/language.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and removes it afterwards, so the numbering of the
// copies starts from a known state.
class ScreenGrabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("fourierlab-grab-test-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run that was broken off would otherwise take numbers and shift the expected
    // names.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may leave the folder read-only, and its entries could then not be deleted. The error
    // code makes both calls report failure without throwing during the cleanup.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a list. Links, pipes and folders are listed as well, not just files.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The pixel at (x, y) of a PNG file as RGB.
  static Rgb PixelOf(const fs::path& path, int x, int y) {
    png_image image{};
    // libpng's simplified reading wants a zeroed structure with the version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    // ASSERT_TRUE cannot be used here, because it returns without a value and this function
    // returns a colour.
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set after the header is read, since that call fills in the file's own format, and before the
    // size is computed, since the size depends on it. The pixels are then converted to three bytes
    // each.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    // Three bytes per pixel, row after row: (10, 20) in a picture 640 wide starts at byte (20 *
    // 640 + 10) * 3 = 38430.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
  fs::path folder;
};

// Two digits are a minimum, not a limit: 1 is padded to 01, while 100 keeps its three digits.
TEST(ScreenGrabNames, NumbersHaveAtLeastTwoDigits) {
  EXPECT_EQ(GrabFileName(1), "GRAB_01.png");
  EXPECT_EQ(GrabFileName(42), "GRAB_42.png");
  EXPECT_EQ(GrabFileName(100), "GRAB_100.png");
}

// Without --grab-dir: a terminal's writable folder as chosen; from the menu (or from a
// folder that takes no file) the school's folder, else the pictures folder's "fourierlab".
TEST(GrabFolderChoice, TerminalFolderElseSchoolFolderElsePictures) {
  // The text of a user-dirs file, handed over as a string. $HOME in it has to be replaced by the
  // home folder of the row, which turns "$HOME/Bilder" into /home/a/Bilder.
  const std::string dirs = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    const char* name;
    // In the order the rows use: started from a terminal, its folder writable, the school's
    // folder, the text of the user-dirs file, the variable for the pictures folder, the home
    // folder.
    GrabFolderSources sources;
    // The second value tells whether the folder may be created. The school's folder is taken as it
    // stands, while a pictures folder gets "fourierlab" added, without a doubled slash after
    // /data/pics/.
    GrabFolder expected;
  } cases[] = {
      {"terminal", {true, true, "/srv/klasse", dirs, "", "/home/a"}, {"", false}},
      {"terminal folder not writable", {true, false, "", dirs, "", "/home/a"}, {"/home/a/Bilder/fourierlab", true}},
      {"menu", {false, false, "", dirs, "/elsewhere", "/home/a"}, {"/home/a/Bilder/fourierlab", true}},
      {"menu, school folder", {false, false, "/srv/klasse", dirs, "", "/home/a"}, {"/srv/klasse", true}},
      {"menu, variable only", {false, false, "", "", "/data/pics/", "/home/a"}, {"/data/pics/fourierlab", true}},
      {"menu, nothing set", {false, false, "", "", "", "/home/a"}, {"/home/a/Pictures/fourierlab", true}},
      {"menu, no home", {false, false, "", "", "", ""}, {"", false}},
      // The last setting counts; a commented or relative one does not.
      {"file: last line", {false, false, "", dirs + "XDG_PICTURES_DIR=\"/mnt/fotos\"\n", "", "/home/a"},
       {"/mnt/fotos/fourierlab", true}},
      {"file: comment", {false, false, "", "#XDG_PICTURES_DIR=\"/x\"\n", "", "/home/a"},
       {"/home/a/Pictures/fourierlab", true}},
      {"file: relative", {false, false, "", "XDG_PICTURES_DIR=\"Bilder\"\n", "", "/home/a"},
       {"/home/a/Pictures/fourierlab", true}},
  };
  // The rows fix the order of precedence: a writable terminal folder goes before the school's, the
  // school's before the pictures folder, and the file's setting before the variable, so /elsewhere
  // loses in the "menu" row.
  for (const Case& c : cases) {
    const GrabFolder folder = DefaultGrabFolder(c.sources);
    EXPECT_EQ(folder.path, c.expected.path) << c.name;
    EXPECT_EQ(folder.create, c.expected.create) << c.name;
  }
}

TEST_F(ScreenGrabTest, TwoGrabsGiveTwoFilesWithTheirPictures) {
  Canvas canvas;
  canvas.Put(10, 20, Colour(14));
  std::string error;
  const auto first = SaveScreenGrab(folder.string(), canvas, &error);
  ASSERT_TRUE(first) << error;
  // The same canvas is changed after the first copy, so the first file must hold the picture as it
  // was when saved.
  canvas.Put(10, 20, Colour(4));
  canvas.SetBackground(DisplayCode(63));
  const auto second = SaveScreenGrab(folder.string(), canvas, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(Names(), (std::vector<std::string>{"GRAB_01.png", "GRAB_02.png"}));
  EXPECT_EQ(PixelOf(folder / "GRAB_01.png", 10, 20), RgbFromDisplayCode(62));  // yellow
  // Nothing was drawn at (0, 0), so this pixel shows the background of its copy: code 0 here, 63
  // in the second file.
  EXPECT_EQ(PixelOf(folder / "GRAB_01.png", 0, 0), RgbFromDisplayCode(0));
  EXPECT_EQ(PixelOf(folder / "GRAB_02.png", 10, 20), RgbFromDisplayCode(4));   // red
  EXPECT_EQ(PixelOf(folder / "GRAB_02.png", 0, 0), RgbFromDisplayCode(63));    // white background
}

// The numbering fills gaps instead of going on from the highest number: with 01 and 03 taken, the
// copies become 02 and then 04.
TEST_F(ScreenGrabTest, ExistingFilesAreKeptAndTheNextFreeNumberUsed) {
  std::ofstream(folder / "GRAB_01.png") << "a copy from yesterday";
  std::ofstream(folder / "GRAB_03.png") << "another";
  std::string error;
  // A failed copy returns no path, which compares unequal to the expected one, and the message
  // then gives the reason.
  EXPECT_EQ(SaveScreenGrab(folder.string(), Canvas{}, &error), (folder / "GRAB_02.png").string()) << error;
  EXPECT_EQ(SaveScreenGrab(folder.string(), Canvas{}, &error), (folder / "GRAB_04.png").string()) << error;
  std::ifstream kept(folder / "GRAB_01.png");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "a copy from yesterday");
  // Nothing else is left behind, no temporary file either.
  EXPECT_EQ(Names(), (std::vector<std::string>{"GRAB_01.png", "GRAB_02.png", "GRAB_03.png", "GRAB_04.png"}));
}

TEST_F(ScreenGrabTest, NothingOfAGrabsNameIsEverFollowedOrReplaced) {
  // A link to a file, a link to nothing, a named pipe, a folder: each name counts as taken.
  std::ofstream(folder / "victim") << "precious";
  // The target is relative and so resolves within the test folder. Writing through the link would
  // overwrite the file "victim".
  fs::create_symlink("victim", folder / "GRAB_01.png");
  // A check that follows links would call this name free, and an ordinary create would then make
  // the link's target.
  fs::create_symlink("created-by-the-grab", folder / "GRAB_02.png");
  // Opening a pipe for writing normally waits for a reader, so a grab that tried this name could
  // hang.
  ASSERT_EQ(::mkfifo((folder / "GRAB_03.png").c_str(), 0600), 0);
  fs::create_directory(folder / "GRAB_04.png");
  std::string error;
  EXPECT_EQ(SaveScreenGrab(folder.string(), Canvas{}, &error), (folder / "GRAB_05.png").string()) << error;
  std::ifstream victim(folder / "victim");
  std::string text;
  std::getline(victim, text);
  EXPECT_EQ(text, "precious");
  EXPECT_FALSE(fs::exists(folder / "created-by-the-grab"));
  EXPECT_TRUE(fs::is_fifo(folder / "GRAB_03.png"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"GRAB_01.png", "GRAB_02.png", "GRAB_03.png", "GRAB_04.png",
                                               "GRAB_05.png", "victim"}));
}

TEST_F(ScreenGrabTest, FailureIsReportedAndLeavesNothing) {
  std::string error;
  // A missing folder is not created by the save itself; the message has to name it.
  EXPECT_FALSE(SaveScreenGrab((folder / "no such folder").string(), Canvas{}, &error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
  if (::geteuid() != 0) {  // root writes into read-only folders
    // With read and search rights but no write right the folder can still be listed, but no file
    // can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Emptied so that the message of the first failure cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(SaveScreenGrab(folder.string(), Canvas{}, &error));
    EXPECT_FALSE(error.empty());
    fs::permissions(folder, fs::perms::owner_all);
  }
  EXPECT_TRUE(Names().empty());
}

// The terminal's lines on a failed copy speak the language of the messages; the system's
// reason stays as the system gives it.
TEST_F(ScreenGrabTest, FailureMessagesSpeakTheLanguageOfTheMessages) {
  // An ordinary file in the place of the folder makes the system answer "Not a directory", whoever
  // runs the test, root included.
  const std::string plain = (folder / "plain").string();
  std::ofstream(plain) << "not a folder";
  struct Case {
    const char* code;
    std::string saving;
    std::string checking;
  } cases[] = {
      {"en", "cannot write a screen copy in " + plain + ": Not a directory", plain + " is not a folder"},
      {"fr", "impossible d'écrire une copie d'écran dans " + plain + " : Not a directory",
       plain + " n'est pas un dossier"},
      {"es", "no se puede escribir una copia de pantalla en " + plain + ": Not a directory",
       plain + " no es una carpeta"},
      {"de", "kann keine Bildschirmkopie in " + plain + " schreiben: Not a directory", plain + " ist kein Ordner"},
  };
  for (const Case& c : cases) {
    const Language language = *LanguageNamed(c.code);
    std::string error;
    // Starts as None, so the value checked below must have been set by the call.
    GrabFault fault = GrabFault::None;
    EXPECT_FALSE(SaveScreenGrab(plain, Canvas{}, &error, &fault, language));
    EXPECT_EQ(error, c.saving);
    EXPECT_EQ(fault, GrabFault::NotAFolder) << c.code;
    EXPECT_EQ(CheckGrabFolder(plain, &error, language), GrabFault::NotAFolder) << c.code;
    // The string still held the message about saving, so this also shows that the check replaces
    // the text and does not append to it.
    EXPECT_EQ(error, c.checking);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"plain"});
}

// The title's notice speaks the program's language, whatever happened.
TEST(GrabNotice, SpeaksTheLanguageOfTheScreens) {
  struct Case {
    // The full path of the copy, of which the notice shows just the file name; without a path the
    // fault chooses the words.
    std::optional<std::string> saved;
    GrabFault fault;
    const char* german;
    const char* english;
  } cases[] = {
      {"/tmp/copies/GRAB_03.png", GrabFault::None, "GRAB_03.png gespeichert", "GRAB_03.png saved"},
      {std::nullopt, GrabFault::WriteFailed, "Bild nicht gespeichert: Schreibfehler", "Picture not saved: write error"},
      {std::nullopt, GrabFault::FolderMissing, "Bild nicht gespeichert: Ordner fehlt",
       "Picture not saved: folder missing"},
      {std::nullopt, GrabFault::NotAFolder, "Bild nicht gespeichert: kein Ordner", "Picture not saved: not a folder"},
      {std::nullopt, GrabFault::FolderNotWritable, "Bild nicht gespeichert: Ordner nicht beschreibbar",
       "Picture not saved: folder not writable"},
      {std::nullopt, GrabFault::DiskFull, "Bild nicht gespeichert: Datenträger voll", "Picture not saved: disk full"},
      {std::nullopt, GrabFault::NoFreeName, "Bild nicht gespeichert: alle Nummern vergeben",
       "Picture not saved: all numbers taken"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrabNotice(TextsOf(Language::German), c.saved, c.fault), c.german);
    EXPECT_EQ(GrabNotice(TextsOf(Language::English), c.saved, c.fault), c.english);
  }
}

}  // namespace
}  // namespace fourierlab
#endif
