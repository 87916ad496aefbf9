#pragma once
// Every heap allocation of the benchmark program is counted, through operator new and through
// malloc itself (SDL, Box2D and the C library allocate with malloc, never with new).
//
// With QUORVEL_ALLOC_TRACE=N the first N allocations through new after gTraceLeft is set print
// their call stack to stderr (addresses; `addr2line -fCe build/release/bench/bench_duel` reads
// them).
#include <atomic>

namespace bench {

// operator new and new[] (each also passes through malloc, so it is in gMallocs too).
extern std::atomic<long long> gAllocations;
// malloc, calloc, realloc and aligned allocations, whoever asked.
extern std::atomic<long long> gMallocs;
extern std::atomic<int> gTraceLeft;
// The benchmark's own upkeep (a bare Box2D copy of the scene) is not the game's.
extern thread_local bool gNotCounted;

}  // namespace bench
