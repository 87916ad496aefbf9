#include "app/ReplayEvidence.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

// The sanitizers' runtime calls this back before it ends a process on a report; weak, so the
// plain build links without it.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace app {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
char gPath[4096];
std::size_t gPathLength = 0;
const std::int64_t* volatile gFrame = nullptr;
volatile std::sig_atomic_t gArmed = 0;
volatile std::sig_atomic_t gSaid = 0;

// Async-signal-safe: write(2) and arithmetic only.
void Say(int signal) {
  if (!gArmed || gSaid) return;
  gSaid = 1;
  char buf[4096 + 160];
  std::size_t n = 0;
  auto put = [&](const char* s, std::size_t len) {
    for (std::size_t i = 0; i < len && n < sizeof buf; ++i) buf[n++] = s[i];
  };
  auto putNumber = [&](long long v) {
    char digits[24];
    int d = 0;
    if (v < 0) v = 0;
    do {
      digits[d++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0 && d < 24);
    while (d > 0) put(&digits[--d], 1);
  };
  const char* a = signal > 0 ? "quorvel: fatal signal " : "quorvel: a sanitizer stopped the run";
  put(a, std::strlen(a));
  if (signal > 0) putNumber(signal);
  const char* b = " at frame ";
  put(b, std::strlen(b));
  putNumber(gFrame ? static_cast<long long>(*gFrame) : 0);
  const char* c = "; this run's replay (every finished frame): ";
  put(c, std::strlen(c));
  put(gPath, gPathLength);
  put("\n", 1);
  ssize_t ignored = ::write(STDERR_FILENO, buf, n);
  (void)ignored;
}

struct sigaction gPrevious[NSIG];

void OnSignal(int signal) {
  Say(signal);
  // The handler that was there before (the default, or a sanitizer's own report) takes the
  // signal again: the process ends as it would have without us.
  sigaction(signal, &gPrevious[signal], nullptr);
  std::raise(signal);
}

void OnSanitizerDeath() { Say(0); }

}  // namespace

void NameReplayOnFatalSignals(const std::string& path, const std::int64_t* frame) {
  gPathLength = std::min(path.size(), sizeof gPath);
  std::memcpy(gPath, path.data(), gPathLength);
  gFrame = frame;
  gSaid = 0;
  gArmed = 1;
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_NODEFER;
  for (int s : kFatalSignals) sigaction(s, &sa, &gPrevious[s]);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
}

void ForgetReplayOnFatalSignals() {
  gArmed = 0;
  gFrame = nullptr;
}

}  // namespace app
