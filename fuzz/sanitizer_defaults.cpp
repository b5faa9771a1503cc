// Sanitizer settings of the program itself in the sanitizer build. The desktop window's
// system libraries (D-Bus, and drivers that SDL loads and unloads again) keep a few
// allocations to the end, which the leak check cannot tell from leaks of the program and,
// once a library is unloaded, cannot even name. The leak check therefore runs in the test
// executable and in every run of the key fuzzer instead, where the whole program runs
// without a window.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
