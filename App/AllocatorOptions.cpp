// The allocator's settings, in the programs that allocate through mimalloc (the game and its
// benchmarks: cmake/Layers.cmake adds this file to them alone, never to the tests' library or a
// sanitizer build).
#include <mimalloc.h>

namespace {

// A span of pages freed goes back to the system at once. By default mimalloc keeps it committed
// for 25 ms and gives it back only when its segment is freed into again after that, which may
// never happen once a whole level has been freed at a change of zone: each change left 4-10 MB
// of freed memory in the resident set. Giving it back at once costs no measurable frame time.
const bool kOptionsSet = [] {
    mi_option_set(mi_option_decommit_delay, 0);
    return true;
}();

}  // namespace
