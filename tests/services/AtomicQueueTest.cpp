// The lock-free queue the service threads report through: every value pushed by several
// threads comes out exactly once while several threads pop; a full queue refuses and an empty
// one has nothing. Run it under ThreadSanitizer too (the tsan preset).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/AtomicQueue.h"

namespace game {
namespace {

TEST(AtomicQueue, FullRefusesAndEmptyHasNothingInOrder) {
  AtomicQueue<std::string, 4> q;
  std::string out;
  EXPECT_FALSE(q.TryPop(out));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.TryPush(std::to_string(i)));
  EXPECT_FALSE(q.TryPush(std::string("overflow")));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(q.TryPop(out));
    EXPECT_EQ(out, std::to_string(i));
  }
  EXPECT_FALSE(q.TryPop(out));
  EXPECT_TRUE(q.TryPush(std::string("again")));  // wraps around
  ASSERT_TRUE(q.TryPop(out));
  EXPECT_EQ(out, "again");
}

TEST(AtomicQueue, ManyProducersAndConsumersDeliverEachValueExactlyOnce) {
  constexpr int kProducers = 4, kConsumers = 3, kEach = 20000;
  AtomicQueue<std::string, 64> q;
  std::vector<std::atomic<int>> seen(kProducers * kEach);
  std::atomic<int> popped{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p)
    threads.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        std::string v = std::to_string(p * kEach + i);
        while (!q.TryPush(std::move(v))) std::this_thread::yield();
      }
    });
  for (int c = 0; c < kConsumers; ++c)
    threads.emplace_back([&] {
      std::string v;
      while (popped.load() < kProducers * kEach) {
        if (q.TryPop(v)) {
          seen[std::stoi(v)].fetch_add(1);
          popped.fetch_add(1);
        } else {
          std::this_thread::yield();
        }
      }
    });
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i].load(), 1) << i;
}

}  // namespace
}  // namespace game
