// The files the headless runner writes: what it refuses, what it writes through, what it
// never touches, and the sound written as the run goes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "options/failure_report.h"
#include "files/picture_files.h"
#include "scenario.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature and GCC through __SANITIZE_ADDRESS__. The nested test is
// needed because a preprocessor without __has_feature could not parse the call. The macro makes
// the peak memory test skip itself.
#define FOURIERLAB_TEST_SANITIZED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define FOURIERLAB_TEST_SANITIZED 1
#endif

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

// Runs `command` with the program's path in $P; returns its exit code and what it printed.
int Shell(const std::string& command, std::string* output = nullptr, const std::string& folder = ".") {
  // The braces put the final 2>&1 around the whole command, so a command with its own "> picture"
  // still sends its messages to the pipe. The " ; " is needed because the shell wants a separator
  // before the closing brace. The folder and the program's path stand in single quotes and so must
  // not contain one.
  const std::string line = "cd '" + folder + "' && P='" + FOURIERLAB_BINARY + "' && { " + command + " ; } 2>&1";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // pclose waits for the shell and returns its wait status, so files written by the command are
  // complete when the caller looks at them.
  const int status = ::pclose(pipe);
  if (output) *output = text;
  // A shell ended by a signal has no exit code and gives -1, like a failed popen, which matches no
  // code the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so a missing picture simply fails IsPng. On
// a named pipe the call blocks until a writer opens it and returns once the writer has closed it.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The letters PNG follow one lead byte in the eight-byte signature. The size test comes first
// because substr(1, 3) throws on an empty string, and it also rejects a file holding the signature
// alone.
bool IsPng(const std::string& bytes) { return bytes.size() > 8 && bytes.substr(1, 3) == "PNG"; }

// Gives each test its own empty folder, which is also the working directory of the commands passed
// to Run, so they can use bare file names.
class Outputs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests running side by side out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("fourierlab-outputs-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder under the same process id.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string In(const std::string& name) const { return (folder / name).string(); }
  int Run(const std::string& command, std::string* output = nullptr) const {
    return Shell(command, output, folder.string());
  }
  // Nothing half-written stays behind.
  void ExpectNoTemporaryFiles() const {
    // Looks at the folder's direct entries only, which is where these tests have the program
    // write.
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".fourierlab-"), std::string::npos) << entry.path();
  }
  fs::path folder;
};

// Each case plants something at the target, runs the program, compares exit code and message, then
// looks at what became of the target and of "victim", a file with known text that the planted
// links point to.
TEST_F(Outputs, TargetsThatAreNoPlainFileAreRefusedOrWrittenInPlace) {
  // Only root can give a link to another user, so that case runs for root alone.
  const bool root = ::geteuid() == 0;
  // Making a device file needs a privilege that even root may lack in a container, so it is tried
  // once here. On Linux, device 1, 3 is /dev/null and 1, 7, used further down, is /dev/full, where
  // every write fails for lack of space.
  const bool devices = ::mknod((folder / "probe").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  fs::remove(folder / "probe");
  // The last case's file name has 246 + 4 = 250 characters, within the usual limit of 255. A
  // temporary name made of the whole name plus more than five characters would not fit.
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> plant;  // false: the case cannot be set up here
    std::string arguments;
    int code;
    const char* message;                         // in the output
    std::function<void(const fs::path&)> check;  // afterwards
  } cases[] = {
      {"a planted link under the old temporary name", [](const fs::path&) { return true; },
       "ln -s victim out.png.tmp$$ && exec $P --headless --keys 1 --out out.png", 0, "",
       [](const fs::path& f) {
         // The exec keeps the shell's process id, so the $$ in the planted link's name is the id
         // the program itself runs under. Writing through that link would have replaced this text.
         EXPECT_EQ(Contents(f / "victim"), "precious");
         EXPECT_TRUE(IsPng(Contents(f / "out.png")));
       }},
      {"a link of another user at the target",
       [&](const fs::path& f) {
         // lchown changes the owner of the link itself, where chown would follow it to victim.
         // Without root the && stops before a link is made and the case is skipped.
         return root && ::symlink("victim", (f / "out.png").c_str()) == 0 &&
                ::lchown((f / "out.png").c_str(), 65534, 65534) == 0;
       },
       "$P --headless --keys 1 --out out.png", 2, "belongs to another user",
       [](const fs::path& f) {
         EXPECT_EQ(Contents(f / "victim"), "precious");
         EXPECT_TRUE(fs::is_symlink(f / "out.png"));
       }},
      {"the user's own link is written through",
       [](const fs::path& f) { return ::symlink("victim", (f / "out.png").c_str()) == 0; },
       "$P --headless --keys 1 --out out.png", 0, "",
       [](const fs::path& f) {
         // is_symlink does not follow the link, so this fails if the program put a new file in the
         // link's place instead of writing to what it points to.
         EXPECT_TRUE(fs::is_symlink(f / "out.png"));
         EXPECT_TRUE(IsPng(Contents(f / "victim")));
       }},
      {"an own link to nothing makes its file",
       [](const fs::path& f) { return ::symlink("made.png", (f / "out.png").c_str()) == 0; },
       "$P --headless --keys 1 --out out.png", 0, "",
       [](const fs::path& f) { EXPECT_TRUE(IsPng(Contents(f / "made.png"))); }},
      {"a folder", [](const fs::path& f) { return fs::create_directory(f / "out.png"); },
       "$P --headless --keys 1 --out out.png", 2, "it is a folder",
       [](const fs::path& f) { EXPECT_TRUE(fs::is_directory(f / "out.png")); }},
      {"a socket",
       [](const fs::path& f) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (f / "out.png").string();
         // The path must leave room for its closing zero in the fixed-size sun_path. With a long
         // temporary folder it may not fit, and the case is skipped.
         if (path.size() >= sizeof address.sun_path) return false;
         std::copy(path.begin(), path.end(), address.sun_path);
         // bind creates the socket file, and closing the descriptor does not remove it, so the
         // target is still a socket when the program runs.
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound;
       },
       "$P --headless --keys 1 --out out.png", 2, "socket",
       [](const fs::path& f) { EXPECT_TRUE(fs::is_socket(f / "out.png")); }},
      {"a copy of /dev/null is written in place",
       [&](const fs::path& f) { return devices && ::mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "$P --headless --keys 1 --out null --wav victim", 0, "",
       [](const fs::path& f) { EXPECT_TRUE(fs::is_character_file(f / "null")); }},
      {"a copy of /dev/full reports the full disk",
       [&](const fs::path& f) { return devices && ::mknod((f / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
       "$P --headless --keys 1 --out full", 2, "full: No space left on device",
       [](const fs::path& f) { EXPECT_TRUE(fs::is_character_file(f / "full")); }},
      {"the same file twice", [](const fs::path&) { return true; },
       "$P --headless --keys 1 --out x.png --wav ./x.png", 2, "named twice (--out and --wav)",
       [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "x.png")); }},
      {"a shot named like the picture", [](const fs::path&) { return true; },
       "$P --headless --keys 'shot:x.png 1' --out x.png", 2, "named twice (--out and shot:x.png)",
       [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "x.png")); }},
      {"standard output twice", [](const fs::path&) { return true; },
       "$P --headless --keys 1 --out - --wav - > out", 2, "named twice", [](const fs::path&) {}},
      {"a long but valid file name", [](const fs::path&) { return true; },
       "$P --headless --keys 1 --out " + std::string(246, 'n') + ".png", 0, "",
       [](const fs::path& f) { EXPECT_TRUE(IsPng(Contents(f / (std::string(246, 'n') + ".png")))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder, so no link or picture of the case before can decide
    // its result.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(folder / "victim") << "precious";
    if (!c.plant(folder)) {
      std::printf("skipped here: %s\n", c.what);
      continue;
    }
    std::string output;
    EXPECT_EQ(Run(c.arguments, &output), c.code) << output;
    // An empty message is found at position 0, so for the successful cases this line asks nothing
    // of the output.
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    c.check(folder);
    ExpectNoTemporaryFiles();
  }
}

TEST_F(Outputs, ANamedPipeIsWrittenInPlaceForItsReader) {
  ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing waits for a reader and the other way round, so the reader needs its
  // own thread, started before the program.
  std::thread reader([&] { received = Contents(folder / "pipe"); });
  EXPECT_EQ(Run("$P --headless --keys 1 --out pipe"), 0);
  // The reader ends when the program closes the pipe. `received` may be read only after the join,
  // since the other thread writes it.
  reader.join();
  EXPECT_TRUE(IsPng(received));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
}

TEST_F(Outputs, StandardOutputTakesThePictureOrTheSound) {
  ASSERT_EQ(Run("$P --headless --keys 1 --out - > picture"), 0);
  EXPECT_TRUE(IsPng(Contents(folder / "picture")));
  // Through a pipe the length is not known beforehand: the sizes say "as long as it goes".
  ASSERT_EQ(Run("$P --headless --keys 'Return Return' --wav - | cat > sound"), 0);
  const std::string wav = Contents(folder / "sound");
  // A header of 44 bytes and at least half a second of sound, at the 88,200 bytes a second that
  // make 317 MB an hour. It also ensures the substr calls below stay within the data.
  ASSERT_GT(wav.size(), 44u + 44100u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Bytes 40 to 43 hold the length of the sample data; all ones stand for a length not known.
  EXPECT_EQ(wav.substr(40, 4), std::string(4, '\xff'));
  // Redirected to a file the sizes are right.
  ASSERT_EQ(Run("$P --headless --keys 'Return Return' --wav - > sound"), 0);
  const std::string file = Contents(folder / "sound");
  // Reads four bytes, lowest first: 10 02 00 00 in hex gives 16 + 2 * 256 = 528. The cast to
  // unsigned char keeps bytes from 0x80 up from turning negative and spoiling the higher bits.
  const auto le32 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(file[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(file[at + 1])) << 8 |
           static_cast<std::size_t>(static_cast<unsigned char>(file[at + 2])) << 16 |
           static_cast<std::size_t>(static_cast<unsigned char>(file[at + 3])) << 24;
  };
  EXPECT_EQ(le32(40), file.size() - 44);
  // The RIFF size leaves out its own first eight bytes, the tag and the size field.
  EXPECT_EQ(le32(4), file.size() - 8);
}

// The names of the program's own descriptors are the streams they name, for every user:
// /dev/stdout through a pipe or into a file, /dev/fd/1, a process substitution; one
// stream named twice is refused.
TEST_F(Outputs, DescriptorNamesAreTheStreamsTheyName) {
  for (const char* command : {"$P --headless --keys 1 --out /dev/stdout | cat > picture",
                              "$P --headless --keys 1 --out /dev/stdout > picture",
                              "$P --headless --keys 1 --out /dev/fd/1 > picture",
                              "$P --headless --keys 1 --out /proc/self/fd/3 3> picture"}) {
    std::filesystem::remove(folder / "picture");
    // For the command with a pipe the shell returns the code of cat, so there it is the picture's
    // check that speaks for the program.
    ASSERT_EQ(Run(command), 0) << command;
    EXPECT_TRUE(IsPng(Contents(folder / "picture"))) << command;
  }
  std::string output;
  // "-" and /dev/stdout are two spellings of one stream. Only standard output goes to "both", so
  // the message still arrives in `output`.
  EXPECT_EQ(Run("$P --headless --keys 1 --wav - --out /dev/stdout > both", &output), 2);
  EXPECT_NE(output.find("named twice"), std::string::npos) << output;
  // Nothing in the command opens descriptor 9, so the name leads to no stream and the message must
  // repeat it.
  EXPECT_EQ(Run("$P --headless --keys 1 --out /dev/fd/9", &output), 2);
  EXPECT_NE(output.find("/dev/fd/9"), std::string::npos) << output;
}

TEST_F(Outputs, ShotsAfterAConfirmedExitAreNamedAndTheRunFails) {
  std::string output;
  // The first Return opens the exit prompt and the second confirms it, so the script's remaining
  // shots are never reached.
  EXPECT_EQ(Run("$P --headless --keys 'shot:a.png Return Return wait:30 shot:b.png shot:c.png' --out end.png", &output),
            2);
  EXPECT_NE(output.find("b.png, c.png"), std::string::npos) << output;
  EXPECT_TRUE(IsPng(Contents(folder / "a.png")));
  EXPECT_TRUE(IsPng(Contents(folder / "end.png"))) << "the picture at the end is still written";
  EXPECT_FALSE(fs::exists(folder / "b.png"));
}

TEST_F(Outputs, AFileThatCannotGrowFailsAloneAndLeavesTheEarlierOnes) {
  // A file size limit stands in for a full disk: the small pictures fit, the sound of
  // half a minute does not. The signal is ignored so the write fails with its reason.
  std::string output;
  // An ignored signal stays ignored in the programs the shell starts. The limit counts blocks of
  // 512 or 1024 bytes depending on the shell, so 400 blocks are 200 or 400 KB, while 30 seconds of
  // sound take about 2.6 MB.
  EXPECT_EQ(Run("ulimit -f 400 && trap '' XFSZ && $P --headless --keys 'shot:a.png Return wait:30 shot:b.png' "
                "--wav sound.wav",
                &output),
            2);
  EXPECT_NE(output.find("cannot write sound.wav: File too large"), std::string::npos) << output;
  EXPECT_TRUE(IsPng(Contents(folder / "a.png")));
  // This picture comes after the long wait, so the failed sound must cost neither picture.
  EXPECT_TRUE(IsPng(Contents(folder / "b.png")));
  EXPECT_FALSE(fs::exists(folder / "sound.wav"));
  ExpectNoTemporaryFiles();
}

TEST_F(Outputs, TheSoundWrittenAsTheRunGoesIsTheSoundOfTheWholeRun) {
  // Tones of the exit prompt, clips of Alt+H cut by the next one, keys at odd times.
  const std::string keys = "1 Alt+H wait:0.37 Down*3 Alt+H F12 Alt+H wait:3.1 Space Return Return j";
  ASSERT_EQ(Run("$P --headless --key-gap 0.29 --keys '" + keys + "' --wav sound.wav"), 0);
  // The same script with the same key gap, run inside the test, gives the tones and clips with
  // their times. They are then rendered in one go, as the reference for the file written piece by
  // piece.
  const auto run = testing::RunScenario(keys, 0.29);
  // Without clips and tones the two files could agree while proving nothing about mixing them.
  ASSERT_FALSE(run.clips.empty());
  ASSERT_FALSE(run.tones.empty());
  const auto samples = RenderTones(run.tones, run.endSeconds, run.clips);
  ASSERT_TRUE(WriteWav(In("whole.wav"), samples, nullptr));
  // Compared inside EXPECT_TRUE so that a difference does not print two whole sound files.
  EXPECT_TRUE(Contents(folder / "sound.wav") == Contents(folder / "whole.wav"));
}

TEST_F(Outputs, PeakMemoryStaysSmallHoweverLongTheRunOrOftenAltH) {
#ifdef FOURIERLAB_TEST_SANITIZED
  GTEST_SKIP() << "the sanitizers keep freed memory on purpose";
#else
  // Each Alt+H makes two seconds of sound, 350 KB; an hour of WAV is 317 MB. The longest
  // scripts: a million presses of one key, a million presses each its own token, and a
  // key file of 4 MB of drags, which the pointer takes at once at a key gap of 0.
  {
    // The surrounding block closes both streams, so the key files are complete before a child
    // reads them.
    std::ofstream distinct(folder / "distinct.keys");
    for (int i = 0; i < 500000; ++i) distinct << "a b ";
    std::ofstream drags(folder / "drags.keys");
    // Writes 190,649 drags of 21 characters, 4,003,629 bytes, which stays under 4 MiB.
    for (long size = 0; size < 4 * 1024 * 1024 - 40; size += 22) drags << "drag:100,200,300,400 ";
  }
  for (const char* arguments :
       {"--keys '1 Alt+H*400' --wav a.wav", "--keys 'wait:3600' --wav b.wav", "--key-gap 0 --keys x*1000000 --out c.png",
        "--key-gap 0 --keys-file distinct.keys --out d.png", "--key-gap 0 --keys-file drags.keys --out e.png"}) {
    // fork and wait4 are used instead of Shell because wait4 reports the resource usage of exactly
    // this child.
    const pid_t child = ::fork();
    // The exec in the command puts the program in the shell's place, so the child being measured
    // is the program. If the shell cannot be started, _exit leaves without running the test
    // process's own exit handlers, and code 127 fails the status check.
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c",
              ("cd '" + folder.string() + "' && exec '" + FOURIERLAB_BINARY + "' --headless " + arguments).c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    EXPECT_EQ(status, 0) << arguments;
    // Linux gives ru_maxrss in KB, so the limit is 16 MB. Keeping the 400 clips of the first run
    // in memory would take about 140 MB.
    EXPECT_LT(usage.ru_maxrss, 16 * 1024) << arguments << ": peak in KB";
  }
#endif
}

// std::bad_alloc gets a fixed line, other standard exceptions show their what() text, and a thrown
// int, which carries no text, gets the general line.
TEST(FailureReport, AnyFailureEndsWithOneLineAndExitCodeTwo) {
  struct Case {
    std::function<int()> run;
    const char* line;
  } cases[] = {
      {[]() -> int { throw std::bad_alloc(); }, "fourierlab: out of memory\n"},
      {[]() -> int { throw std::runtime_error("the curve broke"); }, "fourierlab: the curve broke\n"},
      {[]() -> int { throw 42; }, "fourierlab: ended by an internal error\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunReportingFailures(c.run), 2);
    // Fetching the text also ends the capture, so each round has to start its own.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
  // Without an exception the function's own return value comes through.
  EXPECT_EQ(RunReportingFailures([] { return 0; }), 0);
}

// An exception leaving a thread calls std::terminate, which by default aborts with a signal
// instead of an exit code. The statement runs in a child process, so neither the installed handler
// nor the exit touches the other tests.
TEST(FailureReportDeathTest, AnExceptionLeavingAThreadEndsTheProgramTheSameWay) {
  EXPECT_EXIT(
      {
        ReportUncaughtFailures();
        std::thread([] { throw std::runtime_error("lost in the sound thread"); }).join();
      },
      ::testing::ExitedWithCode(2), "^fourierlab: lost in the sound thread\n$");
}

}  // namespace
}  // namespace fourierlab
