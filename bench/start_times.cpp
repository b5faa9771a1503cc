// The wall-clock time of the headless runner from starting the process to its written
// picture of the main menu, against --version, read around each run by the process that
// starts it: without the shell and date processes of bench/picture_time.sh, whose own
// start is in every figure there. With a second program the runs of both are taken in
// turn, so that a busy machine slows both alike.
//
//   fourierlab_start_times RUNS FOLDER PROGRAM [OTHER_PROGRAM]
//
// The pictures go into FOLDER: one replaced by every run, and a new one (removed before
// the clock starts). Prints median and fastest of each and the ratios of the medians.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The milliseconds from starting `arguments` to its end; its output goes nowhere.
double TimedRun(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "start_times: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const auto ended = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "start_times: %s failed\n", argv[0]);
    std::exit(2);
  }
  return std::chrono::duration<double, std::milli>(ended - started).count();
}

struct Times {
  std::vector<double> replacing, fresh, version;
};

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS FOLDER PROGRAM [OTHER_PROGRAM]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string folder = argv[2];
  const std::vector<std::string> programs(argv + 3, argv + argc);
  const std::string replaced = folder + "/start-times-menu.png", fresh = folder + "/start-times-new.png";
  std::vector<Times> times(programs.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::string& program = programs[k];
      times[k].replacing.push_back(TimedRun({program, "--headless", "--keys", "", "--out", replaced}));
      unlink(fresh.c_str());
      times[k].fresh.push_back(TimedRun({program, "--headless", "--keys", "", "--out", fresh}));
      times[k].version.push_back(TimedRun({program, "--version"}));
    }
  }
  unlink(replaced.c_str());
  unlink(fresh.c_str());
  std::printf("over %d runs each, median (fastest) in ms:\n", runs);
  for (std::size_t k = 0; k < programs.size(); ++k) {
    const Times& t = times[k];
    const double version = Median(t.version);
    std::printf("%s:\n  replacing the picture %.2f (%.2f), a new picture %.2f (%.2f), --version %.2f (%.2f)\n"
                "  ratio to --version: %.2f replacing, %.2f new\n",
                programs[k].c_str(), Median(t.replacing), Fastest(t.replacing), Median(t.fresh), Fastest(t.fresh),
                version, Fastest(t.version), Median(t.replacing) / version, Median(t.fresh) / version);
  }
  return 0;
}
