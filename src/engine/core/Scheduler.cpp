/*
 * Runs coroutines on behalf of components and resumes each one when its wait is over. Start takes
 * the frame out of a Coroutine, gives it a Routine record and runs it at once to its first wait,
 * where Suspend notes what it waits for. RunFramePass and RunFixedPass later Resume the records
 * that are due, and Finish hands control back to an awaiting parent. Dead records stay in
 * routines_ until Compact moves them to spare_ for reuse, which is put off while passDepth_ is
 * above zero so that a running pass keeps its indices.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---- coroutine frame pool -------------------------------------------------------------

namespace {
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
  std::vector<void*> free[kClasses];
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};
// Each thread has its own pool, so the free lists need no lock.
FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}
}  // namespace

// Sizes round up to whole 64-byte classes: a 100-byte frame is class 2 and takes 128 bytes.
// operator delete must work out the same class from the same size, or a block would be handed out
// later for a frame larger than itself.
void* Coroutine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClassSize - 1) / kClassSize;
  if (cls >= kClasses) return ::operator new(size);
  auto& list = Pool().free[cls];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(cls* kClassSize);
}

void Coroutine::ReserveFrames(std::size_t count, std::size_t upToBytes) {
  // For 512 bytes this is (512 + 63) / 64 = 8, so classes 1 to 8 are filled. The clamp keeps the
  // index inside the array.
  const std::size_t last = std::min(kClasses - 1, (upToBytes + kClassSize - 1) / kClassSize);
  for (std::size_t cls = 1; cls <= last; ++cls) {
    auto& list = Pool().free[cls];
    // Room for every frame handed back later, those made now and those in use.
    list.reserve(std::max(list.capacity(), 2 * count));
    while (list.size() < count) list.push_back(::operator new(cls* kClassSize));
  }
}

void Coroutine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + kClassSize - 1) / kClassSize;
  if (cls >= kClasses) {
    ::operator delete(p);
    return;
  }
  Pool().free[cls].push_back(p);
}

// Rethrows to reach the exception's message, then ends the process.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel: exception escaped a routine: %s\n", e.what());
  } catch (...) { std::fprintf(stderr, "quorvel: unknown exception escaped a routine\n"); }
  std::terminate();
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();  // never started
}

// Returning false lets the parent carry on at once; true leaves it suspended until the child
// finishes.
bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
  Routine* pr = parent.promise().routine;
  if (!pr || !pr->owner) {
    // A coroutine awaited outside any scheduler: nothing can resume it; run the child inline
    // to its first suspension is impossible, so drop it.
    child.destroy();
    return false;
  }
  return pr->owner->runtime().scheduler().LaunchChild(pr, child);
}

void detail::SuspendRoutine(Coroutine::Handle h, WaitKind kind, double seconds) {
  Routine* r = h.promise().routine;
  if (!r || !r->owner) return;
  r->owner->runtime().scheduler().Suspend(r, kind, seconds);
}

// ---- scheduler ------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (!r->dead && r->handle) r->handle.destroy();
}

void Scheduler::Reserve(std::size_t routines, std::size_t frames) {
  if (routines_.capacity() < routines) routines_.reserve(routines);
  if (spare_.capacity() < routines) spare_.reserve(routines);
  while (routines_.size() + spare_.size() < routines) spare_.push_back(std::make_unique<Routine>());
  Coroutine::ReserveFrames(frames, 512);
}

Routine* Scheduler::NewRoutine(Component* owner, Coroutine::Handle h) {
  std::unique_ptr<Routine> rec;
  if (!spare_.empty()) {
    rec = std::move(spare_.back());
    spare_.pop_back();
    *rec = Routine{};
  } else {
    rec = std::make_unique<Routine>();
  }
  rec->handle = h;
  rec->owner = owner;
  rec->id = nextId_++;
  // Awaiters find their record through this pointer. It stays valid when routines_ grows, because
  // only the unique_ptr moves, not the record.
  h.promise().routine = rec.get();
  Routine* raw = rec.get();
  routines_.push_back(std::move(rec));
  return raw;
}

CoroutineHandle Scheduler::Start(Component* owner, Coroutine routine) {
  Coroutine::Handle h = routine.Release();
  if (!h) return {};
  Routine* r = NewRoutine(owner, h);
  // The id is copied before the first run: a routine that ends without waiting may already have
  // its record back in spare_ when Resume returns.
  CoroutineHandle handle{r->id};
  Resume(r);
  return handle;
}

bool Scheduler::LaunchChild(Routine* parent, Coroutine::Handle child) {
  Routine* c = NewRoutine(parent->owner, child);
  c->parent = parent;
  parent->child = c;
  parent->kind = WaitKind::Child;
  // While this is set the parent is still inside its own await_suspend, so Finish must not resume
  // it. A child that ends at once only clears parent->child, and the false returned below lets the
  // parent continue.
  parent->launching = true;
  Resume(c);
  parent->launching = false;
  if (parent->child == nullptr) {  // the child already ran to its end
    parent->kind = WaitKind::None;
    return false;
  }
  return true;
}

void Scheduler::Suspend(Routine* r, WaitKind kind, double seconds) {
  r->kind = kind;
  r->frameStamp = static_cast<std::uint64_t>(rt_.time().frameCount());
  r->suspendSeq = ++suspendSeq_;
  if (kind == WaitKind::Seconds) r->wake = rt_.time().timeAsDouble() + seconds;
  if (kind == WaitKind::SecondsRealtime) r->wake = rt_.time().unscaledTimeAsDouble() + seconds;
}

void Scheduler::Resume(Routine* r) {
  if (r->dead || r->stopped) return;
  r->kind = WaitKind::None;
  r->running = true;
  r->handle.resume();
  r->running = false;
  // The routine was stopped while its own code was on the stack, so its frame could not be
  // destroyed until now.
  if (r->stopped) {
    TryReap(r);
    return;
  }
  if (r->handle.done()) Finish(r);
}

void Scheduler::Finish(Routine* r) {
  r->handle.destroy();
  r->handle = {};
  r->dead = true;
  needsCompaction_ = true;
  Routine* parent = r->parent;
  if (parent) {
    parent->child = nullptr;
    if (!parent->launching && !parent->stopped && !parent->dead) Resume(parent);
  }
  if (passDepth_ == 0) Compact();
}

// Stops the whole chain of awaiting routines, whichever link was given, since a parent left alone
// would wait forever for its child.
void Scheduler::StopChain(Routine* r) {
  Routine* root = r;
  while (root->parent) root = root->parent;
  for (Routine* n = root; n; n = n->child) n->stopped = true;
  TryReap(root);
}

// Destroys a stopped chain once none of its routines is on the call stack. Resume calls this again
// when a stopped routine returns, so an early exit here only delays the work.
void Scheduler::TryReap(Routine* r) {
  Routine* root = r;
  while (root->parent) root = root->parent;
  for (Routine* n = root; n; n = n->child)
    if (n->running) return;  // the innermost running one reaps when it returns
  // Destroy from the leaf up: a parent frame may own the child's awaiter.
  Routine* leaf = root;
  while (leaf->child) leaf = leaf->child;
  for (Routine* n = leaf; n; n = n->parent) {
    if (n->handle) n->handle.destroy();
    n->handle = {};
    n->dead = true;
    n->stopped = true;
  }
  for (Routine* n = root; n;) {
    Routine* next = n->child;
    n->child = nullptr;
    n->parent = nullptr;
    n = next;
  }
  needsCompaction_ = true;
  if (passDepth_ == 0) Compact();
}

void Scheduler::Stop(CoroutineHandle handle) {
  if (!handle) return;
  for (auto& r : routines_)
    if (r->id == handle.id && !r->dead) {
      StopChain(r.get());
      return;
    }
}

void Scheduler::StopAll(const Component* owner) {
  // Keeps StopChain from compacting routines_ under this loop.
  ++passDepth_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine* r = routines_[i].get();
    if (r->owner == owner && !r->dead && !r->stopped) StopChain(r);
  }
  --passDepth_;
  if (passDepth_ == 0 && needsCompaction_) Compact();
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->dead && !r->stopped;
  return false;
}

void Scheduler::RunFramePass() {
  const auto frame = static_cast<std::uint64_t>(rt_.time().frameCount());
  const double now = rt_.time().timeAsDouble();
  const double unscaledNow = rt_.time().unscaledTimeAsDouble();
  // Absorbs rounding in summed frame times, so a wait does not last one frame too long.
  constexpr double kEps = 1e-7;
  ++passDepth_;
  // Goes by index and reads the size each time, because a resumed routine may start others and
  // grow the vector.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine* r = routines_[i].get();
    // A wait begun in frame 10 is first looked at in frame 11, even a wait of zero seconds.
    if (r->dead || r->stopped || r->frameStamp >= frame) continue;
    bool due = false;
    switch (r->kind) {
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Seconds: due = now + kEps >= r->wake; break;
      case WaitKind::SecondsRealtime: due = unscaledNow + kEps >= r->wake; break;
      default: break;
    }
    if (due) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0 && needsCompaction_) Compact();
}

void Scheduler::RunFixedPass() {
  const std::uint64_t passStart = suspendSeq_;
  ++passDepth_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine* r = routines_[i].get();
    if (r->dead || r->stopped || r->kind != WaitKind::FixedUpdate) continue;
    // Several fixed steps can share one frame, so a sequence number is compared instead of the
    // frame. A routine that waits again during this pass gets a number above passStart and runs in
    // the next step.
    if (r->suspendSeq > passStart) continue;
    Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0 && needsCompaction_) Compact();
}

void Scheduler::Compact() {
  needsCompaction_ = false;
  // In place, keeping the start order of the live ones (no temporary buffer).
  std::size_t keep = 0;
  // With live A, dead B and live C, A stays in slot 0, B goes to spare_ and C moves to slot 1,
  // leaving keep at 2.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->dead)
      spare_.push_back(std::move(routines_[i]));
    else
      routines_[keep++] = std::move(routines_[i]);
  }
  routines_.resize(keep);
}

std::size_t Scheduler::activeCount() const {
  std::size_t n = 0;
  for (auto& r : routines_)
    if (!r->dead && !r->stopped) ++n;
  return n;
}

}  // namespace engine
