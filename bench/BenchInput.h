#pragma once
// The input script the benchmarks that run a survival level play. Header only: every .cpp in bench/
// is a program of its own.
#include <fstream>
#include <string>

namespace benchsupport {

// Writes to `path` a tap (a strike) every 24 frames, every eighth time a swipe up (a jump) instead,
// from frame 60 to `frames`: without them the hero stops before the first enemy and the level
// stands still. Returns `path`.
inline std::string WriteStrikesAndJumps(const std::string& path, int frames) {
    std::ofstream script(path);
    for (int f = 60, n = 0; f + 2 < frames; f += 24, ++n) {
        if (n % 8 == 7)
            script << f << " down 0 600 350\n" << f + 1 << " move 0 600 200\n" << f + 2 << " up 0 600 200\n";
        else
            script << f << " down 0 600 350\n" << f + 2 << " up 0 600 350\n";
    }
    return path;
}

}  // namespace benchsupport
