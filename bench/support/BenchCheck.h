#pragma once
// A benchmark proves its work happened before it prints a figure: a file that did not load, a
// voice that is not playing or a quad that was not drawn ends the run with a message and a
// non-zero exit, never with a figure measured on nothing.
#include <cstdio>
#include <cstdlib>

inline void RequireWork(bool happened, const char* benchmark, const char* what) {
    if (happened) return;
    std::fprintf(stderr, "%s: %s\n", benchmark, what);
    std::fflush(stdout);
    std::exit(1);
}
