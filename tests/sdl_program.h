#pragma once
// The real desktop program started from a test, with its own environment (SDL drivers,
// display), its output collected.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fourierlab::testing {

// The real program started with extra environment variables.
class DesktopProcess {
 public:
  // An entry of `environment` without "=" removes that variable. Unless `environment`
  // names a locale variable, the program runs in the C locale: German screens and English
  // messages on any machine.
  DesktopProcess(const std::vector<std::string>& arguments, std::vector<std::string> environment) {
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    const auto locale = [&](const std::string& entry) {
      const std::string variable = name(entry);
      return variable == "LANGUAGE" || variable == "LC_ALL" || variable == "LC_MESSAGES" || variable == "LANG";
    };
    if (std::none_of(environment.begin(), environment.end(), locale))
      environment.insert(environment.end(), {"LC_ALL=C", "LANGUAGE", "LC_MESSAGES", "LANG"});
    std::vector<std::string> env;
    for (const std::string& own : environment)
      if (own.find('=') != std::string::npos) env.push_back(own);
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& own : environment) replaced = replaced || name(entry) == name(own);
      if (!replaced) env.push_back(entry);
    }
    std::vector<std::string> args{FOURIERLAB_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A test run in the background inherits an ignored SIGINT; the program gets the default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&pid_, FOURIERLAB_BINARY, &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~DesktopProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(log_);
  }
  bool started() const { return pid_ > 0; }
  void Signal(int signal) { ::kill(pid_, signal); }

  // The exit code, or -1 when the program has not ended within `limitSeconds`.
  int Wait(double limitSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string Output() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string log_ = (std::filesystem::temp_directory_path() / ("fourierlab-desktop-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log"))
                         .string();
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace fourierlab::testing
