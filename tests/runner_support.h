#pragma once
// Test helper: the real program run as a process.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace fourierlab::testing {

// Runs the program with `arguments` (shell words) in the C locale, so that its messages
// are the English ones whatever the machine's locale; returns its exit code and fills
// *output with what it printed on standard output and standard error.
inline int RunBinary(const std::string& arguments, std::string* output = nullptr) {
  const std::string command = "LC_ALL=C " + std::string(FOURIERLAB_BINARY) + " " + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  const int status = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace fourierlab::testing
