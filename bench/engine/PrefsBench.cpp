// Preferences: a write is one autocommit upsert on a WAL database (target: median <= 50 us),
// a read is a hash look-up in the cache (target: <= 1 us). Each run gets its own temporary
// folder, so --benchmark_repetitions measures fresh databases.
//   build/release/bench_engine --benchmark_filter=Prefs --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder with an open store, removed when done.
class TempPrefs {
 public:
  TempPrefs() {
    std::string tmpl = (fs::temp_directory_path() / "quorvel-prefs-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    prefs_ = engine::Preferences::OpenSqlite((dir_ / "prefs.sqlite3").string());
  }
  ~TempPrefs() {
    prefs_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  engine::Preferences& prefs() { return *prefs_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::Preferences> prefs_;
};

// Per-call write times, so the counters show the spread behind the mean: a checkpoint now and
// then (every ~1000 pages written) costs far more than an ordinary write.
class CallTimes {
 public:
  explicit CallTimes(const benchmark::State& state) { micros_.reserve(state.max_iterations); }
  template <class F>
  void Time(F&& call) {
    auto start = std::chrono::steady_clock::now();
    call();
    micros_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    auto at = [&](double q) { return micros_[static_cast<std::size_t>(q * static_cast<double>(micros_.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros_.back();
  }

 private:
  std::vector<double> micros_;
};

// A game writes a handful of keys over and over (gold, energy, mission progress).
constexpr std::size_t kKeyCount = 64;
std::array<std::string, kKeyCount> MakeKeys() {
  std::array<std::string, kKeyCount> keys;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    keys[i] = "profile.counter.";
    keys[i] += std::to_string(i);
  }
  return keys;
}

void BM_PrefsSetInt(benchmark::State& state) {
  TempPrefs temp;
  const auto keys = MakeKeys();
  CallTimes times(state);
  std::size_t i = 0;
  for (auto _ : state) {
    times.Time([&] { temp.prefs().SetInt(keys[i % kKeyCount], static_cast<std::int32_t>(i)); });
    ++i;
  }
  times.Report(state);
  if (temp.prefs().failedWrites() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString(benchmark::State& state) {
  TempPrefs temp;
  const auto keys = MakeKeys();
  std::string value = R"({"items":[12,40,7],"equipped":"bow3","name":"Robin","n":000000})";
  const std::size_t digits = value.size() - 8;
  CallTimes times(state);  // the six zeros before "})"
  std::size_t i = 0;
  for (auto _ : state) {
    // A new value each time: SQLite writes nothing for an update that changes nothing.
    for (std::size_t d = 0, n = i; d < 6; ++d, n /= 10) value[digits + 5 - d] = static_cast<char>('0' + n % 10);
    times.Time([&] { temp.prefs().SetString(keys[i % kKeyCount], value); });
    ++i;
  }
  times.Report(state);
  if (temp.prefs().failedWrites() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_PrefsSetString)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  TempPrefs temp;
  const auto keys = MakeKeys();
  for (std::size_t k = 0; k < kKeyCount; ++k) temp.prefs().SetInt(keys[k], static_cast<std::int32_t>(k));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.prefs().GetInt(keys[i % kKeyCount], -1));
    ++i;
  }
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kNanosecond);

void BM_PrefsGetString(benchmark::State& state) {
  TempPrefs temp;
  const auto keys = MakeKeys();
  for (std::size_t k = 0; k < kKeyCount; ++k) temp.prefs().SetString(keys[k], "bow3 with a long enough name");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.prefs().GetString(keys[i % kKeyCount]));
    ++i;
  }
}
BENCHMARK(BM_PrefsGetString)->Unit(benchmark::kNanosecond);

}  // namespace
