// Defaults for the address, leak and thread checkers in every test program (ASAN_OPTIONS and
// TSAN_OPTIONS add to them).
//
// intercept_tls_get_addr=0: the leak checker keeps its own record of the thread-local blocks of
// libraries loaded at run time (the GL driver's), and guesses a block's bounds from a header that
// older C libraries put in front of it. With this C library the guess can read a heap chunk's own
// header instead, and the checker's tracer then crashes at exit after the tests passed, on whichever
// program happens to place such a block at the wrong address. Those blocks are heap memory the C
// library keeps pointed to, so what they point to is still found; without the record the whole
// suite shows no leak.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The thread checker sees only what was built with it. Mesa's software renderer was not: its
// threads hand work over through their own atomics, which the checker cannot see, so the locks
// it makes and frees read as races between the driver's threads. Calls made from the driver are
// left unwatched; a race in the game's own code still shows, whatever it calls.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:swrast_dri.so\n"; }
