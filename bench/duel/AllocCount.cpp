// Counts every heap allocation of the benchmark program (see AllocCount.h).
#include "AllocCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<long long> gAllocations{0};
std::atomic<long long> gMallocs{0};
std::atomic<int> gTraceLeft{0};
// Being thread-local, this mutes only the thread that sets it; allocations made meanwhile on other
// threads still count.
thread_local bool gNotCounted = false;
}  // namespace bench

using bench::gAllocations;
using bench::gMallocs;
using bench::gNotCounted;
using bench::gTraceLeft;

// glibc's own allocator under the names it exports for exactly this: wrapping malloc.
extern "C" {
// The wrappers below must forward to these names: a call to plain malloc in there would come back
// to the wrapper itself and recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) noexcept {
  if (!gNotCounted) gMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
  if (!gNotCounted) gMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, n);
}
// Each call counts as one, whether the block is new, moved or resized in place.
void* realloc(void* p, std::size_t n) noexcept {
  if (!gNotCounted) gMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
  if (!gNotCounted) gMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(align, n);
}
// Failure is reported through the return value, and *out is written only on success.
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
  if (!gNotCounted) gMallocs.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(align, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
// Frees are not counted, so both counters hold requests made so far, not live blocks.
void free(void* p) noexcept { __libc_free(p); }
}

namespace {
// Set while this thread prints a trace, so an allocation made by the printing itself is not traced
// in turn.
thread_local bool gInTrace = false;
void TraceAllocation(std::size_t n) {
  if (gInTrace || gTraceLeft.load(std::memory_order_relaxed) <= 0) return;
  gInTrace = true;
  gTraceLeft.fetch_sub(1);
  void* frames[24];
  const int count = backtrace(frames, 24);
  // A stack buffer, write and backtrace_symbols_fd put the text straight on descriptor 2, without
  // a heap-built string of symbols.
  char line[64];
  const int len = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", n);
  if (len > 0) (void)!write(2, line, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, count, 2);
  gInTrace = false;
}
// One plain new adds one to gAllocations here and one to gMallocs in the malloc wrapper it calls.
void* Allocate(std::size_t n) {
  if (!gNotCounted) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation(n);
  }
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may give
  // null, so zero becomes one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (!gNotCounted) gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16
  // give 35 / 16 = 2, times 16 = 32.
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The catch turns bad_alloc into null; an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) { return nullptr; }
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
// Every form of delete can end in free, because plain and aligned blocks alike come from glibc's
// allocator.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

