#pragma once
// An allocator for node-based containers (std::unordered_map, std::list, std::map) that keeps
// freed single nodes on a free list and hands them out again, so a container whose entries
// come and go every frame (contact pairs, body look-ups of pooled objects) stops touching the
// heap once it has seen its largest size. Arrays (the hash buckets) go to the heap as usual.
//
// Copies share one free list per value type; the nodes live until the last copy goes. Not
// thread safe: for containers of the main thread.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() : free_(std::make_shared<std::vector<void*>>()) {}
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) : free_(std::make_shared<std::vector<void*>>()) {}
  RecyclingAllocator(const RecyclingAllocator&) = default;
  RecyclingAllocator& operator=(const RecyclingAllocator&) = default;
  ~RecyclingAllocator() {
    if (free_.use_count() == 1)
      for (void* p : *free_) ::operator delete(p, sizeof(T), std::align_val_t{alignof(T)});
  }

  T* allocate(std::size_t n) {
    if (n == 1 && !free_->empty()) {
      void* p = free_->back();
      free_->pop_back();
      return static_cast<T*>(p);
    }
    return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1) {
      free_->push_back(p);
      return;
    }
    ::operator delete(p, n * sizeof(T), std::align_val_t{alignof(T)});
  }

  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const { return true; }

 private:
  template <class U>
  friend class RecyclingAllocator;
  std::shared_ptr<std::vector<void*>> free_;
};

}  // namespace engine
