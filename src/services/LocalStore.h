#pragma once
// Local stand-in for the platform's in-app purchase service.
//
// - The store lists the game's nine products with its own titles and prices and knows no
//   other id. Initialisation answers after a short while of unscaled time.
// - A purchase shows the purchase sheet (LocalStoreSheet); Buy confirms it, Cancel refuses it.
//   What a confirmed payment does depends on `--store` (LocalProviderModes::store):
//     ok       confirmed and reported at once
//     cancel   headless runs press Cancel (in a window the player chooses)
//     fail     the payment is declined
//     pending  the payment clears later: it is reported only at the next start, as a real
//              store delivers a purchase that completed while the game was closed
//     flaky    one in three declined, one in three reported twice (a duplicate callback),
//              the rest as ok
// - Every confirmed purchase is written to the store's journal (LocalStoreJournal) before the
//   game hears of it, and is reported again at every start until the game completes it.
// - Every callback is raised on the store's own reporting thread, never on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "services/AtomicQueue.h"
#include "services/DeferredCalls.h"
#include "services/LocalStoreJournal.h"
#include "services/PurchaseService.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalStore final : public PurchaseService, public std::enable_shared_from_this<LocalStore> {
 public:
  static constexpr double kInitSeconds = 0.3;
  static constexpr float kHeadlessAnswerSeconds = 1;

  explicit LocalStore(engine::Runtime& rt);
  ~LocalStore() override;

  void Initialize(std::vector<StoreProduct> products, std::shared_ptr<PurchaseListener> listener) override;
  bool initialized() const override { return initialized_; }
  std::optional<StoreProduct> Product(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void Tick() override;

  const LocalStoreJournal& journal() const { return journal_; }
  // Reports raised so far (tests wait on it to know the reporting thread has caught up).
  std::uint64_t reportsDelivered() const { return delivered_.load(std::memory_order_acquire); }
  std::uint64_t reportsPosted() const { return posted_; }
  // The store's listing of a product id ("" when it sells no such product).
  static std::string ListedTitle(const std::string& productId);
  static std::string ListedPrice(const std::string& productId);

 private:
  enum class ReportKind : std::uint8_t { Initialized, InitializeFailed, Purchase, PurchaseFailed, PurchaseDeferred };
  struct Report {
    ReportKind kind = ReportKind::Initialized;
    std::string productId;
    std::string transactionId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  };
  void Answer(const std::string& productId, bool bought);
  void Confirm(const std::string& productId, bool deliverNow, int deliveries);
  std::string NewTransactionId();
  void Post(Report report);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  void ReportLoop();

  engine::Runtime& rt_;  // owner
  engine::RandomGenerator random_;
  LocalStoreJournal journal_;
  std::vector<StoreProduct> products_;
  std::shared_ptr<PurchaseListener> listener_;  // written before the first report, then fixed
  bool initializing_ = false;
  bool initialized_ = false;
  DeferredCalls deferred_;
  std::uint64_t runToken_ = 0;
  int issued_ = 0;

  AtomicQueue<Report, 64> reports_;
  std::atomic<std::uint32_t> signal_{0};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> delivered_{0};
  std::uint64_t posted_ = 0;
  std::thread reporter_;
};

}  // namespace game
