#pragma once
// Dynamic bodies (hand-integrated ones included) write their pose back to their transforms
// after the step, parents before children, so nested ragdoll parts stay right.
#include <cstdint>
#include <vector>

namespace engine {

struct PhysicsWorld;
struct BodyRecord;

class WriteBack {
 public:
  explicit WriteBack(PhysicsWorld& w);

  // Keeps the write list (the Dynamic bodies in the world) in step with one body.
  void UpdateEntry(BodyRecord& r);
  void Run();

 private:
  struct Entry {
    int depth;
    std::uint32_t serial;
    BodyRecord* body;
  };
  PhysicsWorld& w_;
  std::vector<Entry> order_;
};

}  // namespace engine
