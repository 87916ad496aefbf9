#pragma once
// A bounded queue that any number of threads may push to and pop from at once, built on
// atomics alone (a ring of cells, each with a sequence number, after Dmitry Vyukov's bounded
// queue). The advertisement services report from their own threads; this is how what they
// report (impressions, callbacks) crosses to the thread that acts on it without a lock.
//
// Capacity is a power of two fixed at compile time. TryPush fails (and the caller decides what
// to drop) when the queue is full; TryPop fails when it is empty. Values are moved in and out,
// so a cell keeps a moved-from value until it is reused: use types whose moved-from state is
// cheap (strings, small structs).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace game {

template <class T, std::size_t Capacity>
class AtomicQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  AtomicQueue() {
    for (std::size_t i = 0; i < Capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
  }
  AtomicQueue(const AtomicQueue&) = delete;
  AtomicQueue& operator=(const AtomicQueue&) = delete;

  // Any thread. False when full (the value is left as it was).
  bool TryPush(T&& value) {
    std::size_t pos = tail_.load(std::memory_order_relaxed);
    for (;;) {
      Cell& cell = cells_[pos & (Capacity - 1)];
      const std::size_t seq = cell.sequence.load(std::memory_order_acquire);
      const auto diff = static_cast<std::intptr_t>(seq) - static_cast<std::intptr_t>(pos);
      if (diff == 0) {
        if (tail_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          cell.value = std::move(value);
          cell.sequence.store(pos + 1, std::memory_order_release);
          return true;
        }
      } else if (diff < 0) {
        return false;
      } else {
        pos = tail_.load(std::memory_order_relaxed);
      }
    }
  }
  bool TryPush(const T& value) {
    T copy = value;
    return TryPush(std::move(copy));
  }

  // Any thread. False when empty.
  bool TryPop(T& out) {
    std::size_t pos = head_.load(std::memory_order_relaxed);
    for (;;) {
      Cell& cell = cells_[pos & (Capacity - 1)];
      const std::size_t seq = cell.sequence.load(std::memory_order_acquire);
      const auto diff = static_cast<std::intptr_t>(seq) - static_cast<std::intptr_t>(pos + 1);
      if (diff == 0) {
        if (head_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          out = std::move(cell.value);
          cell.sequence.store(pos + Capacity, std::memory_order_release);
          return true;
        }
      } else if (diff < 0) {
        return false;
      } else {
        pos = head_.load(std::memory_order_relaxed);
      }
    }
  }

  static constexpr std::size_t capacity() { return Capacity; }

 private:
  struct Cell {
    std::atomic<std::size_t> sequence{0};
    T value{};
  };
  std::array<Cell, Capacity> cells_;
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace game
