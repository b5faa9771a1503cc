// A shared module that loads like the desktop window's but holds no window: the program
// must say so instead of running it.
extern "C" int FourierlabSomethingElse() { return 0; }
