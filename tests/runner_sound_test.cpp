// Sound files on the headless runner's command line: --wave-file opens the drawing screen
// with one period of the file's sound, --coefficients writes the harmonics as a table, and
// a file without a usable sound stops the run with one line and no file written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "runner_support.h"
#include "wave_fixtures.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;
using testing::RunBinary;

// A fresh folder for one test's files, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string name = (fs::temp_directory_path() / "fourierlab-sound-XXXXXX").string();
    // mkdtemp replaces the six X in `name` itself, so afterwards the string holds the real
    // folder's path.
    path_ = ::mkdtemp(name.data()) ? name : "";
  }
  ~Folder() {
    // The overload with an error code does not throw for a file it cannot remove; an exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // Writes the bytes and returns the full path; without bytes it makes an empty file. The unnamed
  // stream is closed before the return, so the program can read the file at once.
  std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes = {}) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  // Only builds the name and creates nothing, so a test can later ask whether the program made the
  // file.
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct Row {
  int order;
  double amplitude;
  double phase;
};

// The rows of a table, after checking its header.
std::vector<Row> Rows(const std::string& table) {
  // Reading stops at the first thing that is no number, so a stray message shortens the result.
  // Callers therefore compare the row count. RunBinary mixes in standard error, so a message ahead
  // of the table already fails the header check.
  std::istringstream lines(table);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, "order\tamplitude\tphase_deg");
  std::vector<Row> rows;
  Row row{};
  while (lines >> row.order >> row.amplitude >> row.phase) rows.push_back(row);
  return rows;
}

TEST(RunnerSound, TheWaveFilesHarmonicsComeOutAsATable) {
  const Folder folder;
  const std::string wav = folder.File("tone.wav", testing::MakeWave({testing::WaveFormat::Pcm24, 2, 48000, 1, false},
                                                                   [](int, double s) {
                                                                     return testing::ToneAt(testing::KnownTone(), 220, s);
                                                                   }));
  std::string output;
  // The table goes to standard output and the picture to a file, so one run shows that both are
  // written.
  ASSERT_EQ(RunBinary("--headless --wave-file '" + wav + "' --coefficients - --out '" + folder.Path("w.png") + "'", &output), 0)
      << output;
  const std::vector<Row> rows = Rows(output);
  // Orders 0 to 17 make 18 rows. This must stop the test on failure, because the lines below index
  // into the rows.
  ASSERT_EQ(rows.size(), 18u) << output;
  for (int k = 0; k <= 17; ++k) EXPECT_EQ(rows[static_cast<std::size_t>(k)].order, k);
  EXPECT_EQ(rows[0].phase, 0);
  // Ratios to the first harmonic do not depend on how the sound was scaled for the screen. The
  // third must be a third of it, within one percent.
  EXPECT_NEAR(rows[3].amplitude / rows[1].amplitude, 1.0 / 3, 0.01 / 3);
  EXPECT_NEAR(rows[5].amplitude / rows[1].amplitude, 1.0 / 5, 0.01 / 5);
  // Angles that differ by whole turns are equal: a phase of -351 against 10 gives -361, which
  // remainder brings to -1, within the two degrees allowed.
  EXPECT_NEAR(std::remainder(rows[3].phase - 10, 360.0), 0, 2);
  EXPECT_NEAR(std::remainder(rows[5].phase - 140, 360.0), 0, 2);
  EXPECT_TRUE(fs::exists(folder.Path("w.png")));
}

TEST(RunnerSound, TheStartingShapesTableMatchesTheirSeries) {
  std::string output;
  ASSERT_EQ(RunBinary("--headless --keys '8 a' --coefficients -", &output), 0) << output;
  std::vector<Row> rows = Rows(output);
  ASSERT_EQ(rows.size(), 18u);
  // The odd terms of a square wave of height 100 are 400 / (k * pi): 127.3 for the first and 42.4
  // for the third. Its even terms and its mean are zero, which the loop below checks exactly.
  EXPECT_NEAR(rows[1].amplitude, 400 / std::numbers::pi, 0.5);
  EXPECT_NEAR(rows[3].amplitude, 400 / (3 * std::numbers::pi), 0.5);
  for (int k = 0; k <= 17; k += 2) EXPECT_EQ(rows[static_cast<std::size_t>(k)].amplitude, 0) << k;
  ASSERT_EQ(RunBinary("--headless --keys '8 d' --coefficients -", &output), 0) << output;
  rows = Rows(output);
  ASSERT_EQ(rows.size(), 18u);
  // Row 0 is the constant part of the curve, which is not zero for this shape.
  EXPECT_EQ(rows[0].amplitude, 25);
  // Without the drawing screen the curve is flat.
  ASSERT_EQ(RunBinary("--headless --keys '1' --coefficients -", &output), 0) << output;
  for (const Row& row : Rows(output)) EXPECT_EQ(row.amplitude, 0);
}

// A sound file the program must refuse, with a piece of the message that gives the reason.
struct BadStart {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* says;
};

class RunnerBadSound : public ::testing::TestWithParam<BadStart> {};

TEST_P(RunnerBadSound, StopsWithOneLineAndWritesNothing) {
  const Folder folder;
  const std::string wav = folder.File("in.wav", GetParam().bytes);
  std::string output;
  EXPECT_EQ(RunBinary("--headless --wave-file '" + wav + "' --coefficients '" + folder.Path("c.tsv") + "' --out '" +
                          folder.Path("o.png") + "'",
                      &output),
            2);
  // The message must name the option as well as the reason, so the user can tell which argument
  // was refused.
  EXPECT_NE(output.find("--wave-file"), std::string::npos) << output;
  EXPECT_NE(output.find(GetParam().says), std::string::npos) << output;
  // Standard output and standard error arrive together, so a single line break also rules out a
  // table printed beside the message.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  // Both outputs were asked for by name, so the refusal has to come before either file is created.
  EXPECT_FALSE(fs::exists(folder.Path("c.tsv")));
  EXPECT_FALSE(fs::exists(folder.Path("o.png")));
}

// One input per reason: two letters that form no WAV header, a well-formed file holding only
// zeros, and an audible 220 Hz sine that is too short. The names become part of the test names,
// where GoogleTest wants letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, RunnerBadSound,
    ::testing::Values(BadStart{"Text", {'h', 'i'}, "not a WAV file"},
                      BadStart{"Silent", testing::MakeWave({}, [](int, double) { return 0.0; }), "silent"},
                      BadStart{"TooShort",
                               testing::MakeWave({testing::WaveFormat::Pcm16, 1, 44100, 0.02, false},
                                                 [](int, double s) { return std::sin(2 * std::numbers::pi * 220 * s); }),
                               "too short"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RunnerSound, MissingFilesAndMisplacedOptionsAreNamed) {
  std::string output;
  EXPECT_EQ(RunBinary("--headless --wave-file /nonexistent/x.wav --keys 1", &output), 2);
  EXPECT_NE(output.find("--wave-file /nonexistent/x.wav"), std::string::npos) << output;
  // The option is the last word here, so there is no value to take.
  EXPECT_EQ(RunBinary("--headless --wave-file", &output), 2);
  EXPECT_NE(output.find("needs a file name"), std::string::npos) << output;
  // Without --headless the option must be refused with its own message rather than ignored.
  EXPECT_EQ(RunBinary("--coefficients x.tsv", &output), 2);
  EXPECT_NE(output.find("--coefficients needs --headless"), std::string::npos) << output;
  // Only the exit code is checked for this pair of options, not the wording.
  EXPECT_EQ(RunBinary("--headless --keys 1 --report --coefficients -", &output), 2);
}

}  // namespace
}  // namespace fourierlab
