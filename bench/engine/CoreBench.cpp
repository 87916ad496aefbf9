// Engine overhead of a frame: 1,000 objects with a behaviour each and 100 running routines.
// Reported as time per object per frame (target <= 100 ns).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 90.f * runtime().time().deltaTime();
    transform().SetLocalRotation(angle);
  }
};

struct Ticker : engine::Component {
  int ticks = 0;
  engine::Coroutine Tick() {
    while (true) {
      co_await engine::WaitForSeconds{0.1f};
      ++ticks;
    }
  }
};

void BM_FramePerObject(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::RuntimeOptions options;
  options.logToStderr = false;
  engine::Runtime rt(options);
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* go = rt.CreateGameObject("o" + std::to_string(i));
    go->AddComponent<Spinner>();
    if (i < 100) {
      auto* t = go->AddComponent<Ticker>();
      t->StartCoroutine(t->Tick());
    }
  }
  rt.RunFrames(10);
  for (auto _ : state) rt.Frame();
  // Seconds per object per frame (printed with an SI prefix, e.g. 20n = 20 ns).
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerObject)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
