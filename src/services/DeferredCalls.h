#pragma once
// Calls waiting for a moment of the runtime's unscaled time, run from a provider's Tick on the
// main thread: how the local providers answer "on a later frame" or "after a short while".
// A call is never run inside the call that queued it, even when already due; calls queued while
// Run is running wait for the next Run.
#include <functional>
#include <vector>

namespace game {

class DeferredCalls {
 public:
  // Runs `fn` at the first Run whose time is at or past `due` (unscaled seconds).
  void At(double due, std::function<void()> fn) { pending_.push_back({due, std::move(fn)}); }
  // Runs the due calls in the order they were queued.
  void Run(double now) {
    if (pending_.empty()) return;
    running_.swap(pending_);
    for (auto& c : running_) {
      if (c.due <= now) {
        c.fn();
        c.fn = nullptr;
      }
    }
    // Keep the ones not due ahead of those queued meanwhile, so queue order holds.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
      if (!running_[i].fn) continue;
      if (i != kept) running_[kept] = std::move(running_[i]);
      ++kept;
    }
    running_.resize(kept);
    for (auto& c : pending_) running_.push_back(std::move(c));
    pending_.swap(running_);
    running_.clear();
  }
  bool empty() const { return pending_.empty(); }
  std::size_t size() const { return pending_.size(); }

 private:
  struct Call {
    double due;
    std::function<void()> fn;
  };
  std::vector<Call> pending_;
  std::vector<Call> running_;
};

}  // namespace game
