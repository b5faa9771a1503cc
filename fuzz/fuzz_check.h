#pragma once
// A failed property of a fuzz target: prints what was wrong and aborts, which libFuzzer
// and the corpus runner both report with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fourierlab::fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

inline void Require(bool holds, const char* what) {
  if (!holds) Broken(what);
}
inline void Require(bool holds, const std::string& what) {
  if (!holds) Broken(what);
}

}  // namespace fourierlab::fuzz
