#pragma once
// CLI11 without its cost at start-up. <iostream> gives every file that
// includes it a static std::ios_base::Init, and the program carries the C++
// runtime (see CMakeLists.txt), so that object's constructor built the eight
// standard streams and the classic locale at every start: about 0.1 ms and
// 25 page faults of a run that takes about half a millisecond more than
// /bin/true, for streams written only by --help, --version and a
// command-line error. The streams are declared here as <iostream> declares
// them, without the static object; streams_ready() makes them usable before
// anything writes to them.

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
extern wistream wcin;
extern wostream wcout;
extern wostream wcerr;
extern wostream wclog;
}  // namespace std
#endif

#include <CLI/CLI.hpp>

namespace ravix::cli {

// Sets up std::cout, std::cerr and std::cin once; flushed when the program
// ends.
inline void streams_ready() { static const std::ios_base::Init init; }

}  // namespace ravix::cli
