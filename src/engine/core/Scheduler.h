#pragma once
// Runs the resumable routines of one runtime. See Coroutine.h for the waiting rules.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Runtime;
class Component;

struct Routine {
  Coroutine::Handle handle{};
  Component* owner = nullptr;  // routines are stopped before their owner goes away
  std::uint64_t id = 0;
  WaitKind kind = WaitKind::None;
  double wake = 0;  // Seconds: scaled time; SecondsRealtime: unscaled time
  std::uint64_t frameStamp = 0;  // frame count when it suspended
  std::uint64_t suspendSeq = 0;  // order of suspension, for the physics-step pass
  Routine* parent = nullptr;
  Routine* child = nullptr;
  bool running = false;  // on the call stack right now
  bool launching = false;  // inside its co_await of a child, before that child first suspends
  bool stopped = false;
  bool dead = false;  // frame destroyed; record waits for compaction
};

class Scheduler {
 public:
  explicit Scheduler(Runtime& rt) : rt_(rt) {
    // A fight runs a few hundred routines at its busiest; their records are reused.
    routines_.reserve(256);
    spare_.reserve(256);
  }
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  CoroutineHandle Start(Component* owner, Coroutine routine);
  void Stop(CoroutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineHandle handle) const;

  // Frame pass: NextFrame and the two kinds of seconds.
  void RunFramePass();
  // After each physics step: WaitForFixedUpdate.
  void RunFixedPass();

  std::size_t activeCount() const;

  // Makes ready, ahead of play, records for `routines` routines at once (counting those
  // running) and `frames` free frames of every pooled size up to 512 bytes, so that a fight's
  // busiest moments do not reach the general heap.
  void Reserve(std::size_t routines, std::size_t frames);

  // Used by the awaitables.
  void Suspend(Routine* r, WaitKind kind, double seconds);
  bool LaunchChild(Routine* parent, Coroutine::Handle child);

 private:
  Routine* NewRoutine(Component* owner, Coroutine::Handle h);
  void Resume(Routine* r);
  void Finish(Routine* r);
  void StopChain(Routine* r);
  void TryReap(Routine* r);
  void Compact();

  Runtime& rt_;
  std::vector<std::unique_ptr<Routine>> routines_;
  std::vector<std::unique_ptr<Routine>> spare_;
  std::uint64_t nextId_ = 1;
  std::uint64_t suspendSeq_ = 0;
  int passDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
