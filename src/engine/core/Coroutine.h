#pragma once
// Resumable routines as C++20 coroutines, owned by a component:
//
//   engine::Coroutine Blink() {
//     while (true) { co_await engine::WaitForSeconds{0.2f}; Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// Awaitables (each reads time from the routine's own runtime):
//   WaitForSeconds{s}          scaled game time; resumes in the frame routine pass of the first
//                              frame whose time reached the wake time; held at time scale 0
//   WaitForSecondsRealtime{s}  unscaled time, same pass
//   NextFrame{}                resumes in the next frame's routine pass (after Update)
//   WaitForFixedUpdate{}       resumes after the next physics step (once per step)
//   co_await OtherRoutine()    runs the child routine to its end, then continues
//
// A routine never resumes in the same pass it suspended in. Stopping a routine that is
// running (it stops itself, or deactivates its own object) takes effect when it next
// suspends.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
struct Routine;

struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

class Coroutine {
 public:
  struct promise_type {
    Routine* routine = nullptr;  // set by the scheduler when started

    Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a small free-list pool so that routines started every shot do not
    // touch the general heap in steady play.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  // At least `count` free frames in each pooled size up to `upToBytes` (see Scheduler::Reserve).
  static void ReserveFrames(std::size_t count, std::size_t upToBytes);
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // co_await on a child routine.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_{};
};

enum class WaitKind : std::uint8_t { None, Seconds, SecondsRealtime, NextFrame, FixedUpdate, Child };

namespace detail {
void SuspendRoutine(Coroutine::Handle h, WaitKind kind, double seconds);
}

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SuspendRoutine(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SuspendRoutine(h, WaitKind::SecondsRealtime, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SuspendRoutine(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SuspendRoutine(h, WaitKind::FixedUpdate, 0); }
  void await_resume() const noexcept {}
};

}  // namespace engine
