/*
 * Plays an in-app store: it offers the listed products, takes purchases through a sheet and tells
 * the listener what came of them. The main thread decides every outcome and queues it with Post;
 * ReportLoop, on its own thread, turns each queued report into a listener call. Initialize must
 * finish, by way of Tick, before InitiatePurchase can succeed. A payment goes from the sheet
 * through Answer to Confirm, which records it in the journal before posting, and
 * ConfirmPendingPurchase closes the record. posted_ and delivered_ let Tick see whether the
 * listener has caught up.
 */
#include "services/LocalStore.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/platform/SessionRecord.h"
#include "services/LocalProviderModes.h"
#include "services/LocalStoreSheet.h"

namespace game {

namespace {

struct Listing {
  const char* id;
  const char* title;
  const char* price;
};
// What the store lists; prices are the store's, not the game's.
constexpr Listing kListings[] = {
    {"qivo_quorvel_starterpack_499", "Starter Pack", "$4.99"},
    {"qivo_quorvel_first_time_499", "First-Time Pack", "$4.99"},
    {"qivo_quorvel_christmas_999", "Christmas Pack", "$9.99"},
    {"qivo_quorvel_demonvsangel_999", "Angel vs Demon Pack", "$9.99"},
    {"qivo_quorvel_diamond_099", "20 Diamonds", "$0.99"},
    {"qivo_quorvel_diamond_499", "125 Diamonds", "$4.99"},
    {"qivo_quorvel_diamond_999", "300 Diamonds", "$9.99"},
    {"qivo_quorvel_diamond_1999", "700 Diamonds", "$19.99"},
    {"qivo_quorvel_diamond_3999", "1600 Diamonds", "$39.99"},
};

// Null for an id the store does not sell. The result points into the constant table, so it stays
// valid for the whole run.
const Listing* FindListing(const std::string& id) {
  for (const Listing& l : kListings)
    if (id == l.id) return &l;
  return nullptr;
}

}  // namespace

// The switch has no default, so a compiler can warn about a new enumerator without a case; the
// return after it serves values outside the enum.
const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string LocalStore::ListedTitle(const std::string& productId) {
  const Listing* l = FindListing(productId);
  return l ? l->title : "";
}

std::string LocalStore::ListedPrice(const std::string& productId) {
  const Listing* l = FindListing(productId);
  return l ? l->price : "";
}

// The generator follows the run's seed, as the `flaky` draws should, while the token for
// transaction ids comes from random_device.
LocalStore::LocalStore(engine::Runtime& rt)
    : rt_(rt), random_(rt.options().seed ^ 0x5703Eull), journal_(rt.options().inMemoryPreferences ? "" : rt.dataDir()) {
  // Transaction ids must never repeat, also across runs with the same seed on one data folder.
  runToken_ = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  // Started last, once the queue, the counters and the signal that the thread uses are all built.
  reporter_ = std::thread([this] { ReportLoop(); });
}

LocalStore::~LocalStore() {
  // stop_ is set before signal_ changes: the sleeping thread waits on signal_ alone, so it wakes
  // through the new count and then finds stop_ true. The join must come before the members go,
  // since the thread reads them.
  stop_.store(true, std::memory_order_release);
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
  if (reporter_.joinable()) reporter_.join();
}

// ---- reporting thread ---------------------------------------------------------------------

void LocalStore::Post(Report report) {
  // What the store answered is the outside world's, kept for a replay (main thread: the
  // reporting thread only delivers).
  static constexpr const char* kKindNames[] = {"initialized", "initialize failed", "purchased", "failed", "deferred"};
  // The names are indexed by ReportKind, so both lists must keep the same order. A failed purchase
  // is noted as "failed" plus the product id; the reason and the transaction id are left out.
  rt_.Service<engine::SessionRecord>().Answer(
      "store", std::string(kKindNames[static_cast<int>(report.kind)]) +
                   (report.productId.empty() ? std::string() : " " + report.productId));
  // Counted before the push, so delivered_ cannot run ahead of posted_. The count is a plain
  // integer because Post and its readers stay on the main thread. A full queue makes the caller
  // spin until the reporting thread takes something out.
  ++posted_;
  while (!reports_.TryPush(std::move(report))) std::this_thread::yield();
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
}

void LocalStore::ReportLoop() {
  Report r;
  while (true) {
    // Read before the queue is drained: if Post adds a report after the last TryPop, signal_ no
    // longer equals `seen` and the wait below returns at once. Reading it after draining could
    // sleep over that report.
    const std::uint32_t seen = signal_.load(std::memory_order_acquire);
    while (reports_.TryPop(r)) {
      // The listener was set before the first report was queued (and never changes after).
      if (PurchaseListener* l = listener_.get()) {
        switch (r.kind) {
          case ReportKind::Initialized: l->OnInitialized(); break;
          case ReportKind::InitializeFailed:
            l->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "the store lists none of them");
            break;
          case ReportKind::Purchase: l->ProcessPurchase({r.productId, r.transactionId}); break;
          case ReportKind::PurchaseFailed: l->OnPurchaseFailed(r.productId, r.reason); break;
          case ReportKind::PurchaseDeferred: l->OnPurchaseDeferred(r.productId); break;
        }
      }
      // Counted after the listener returns, so delivered_ == posted_ means the callbacks have
      // finished, not merely left the queue.
      delivered_.fetch_add(1, std::memory_order_release);
    }
    if (stop_.load(std::memory_order_acquire)) return;
    signal_.wait(seen, std::memory_order_acquire);
  }
}

// ---- main thread ----------------------------------------------------------------------------

void LocalStore::Initialize(std::vector<StoreProduct> products, std::shared_ptr<PurchaseListener> listener) {
  if (initializing_ || initialized_) {
    rt_.logger().info("store: already initialised; a second Initialize is ignored");
    return;
  }
  // Blocks a second call during the delay before initialized_ turns true.
  initializing_ = true;
  listener_ = std::move(listener);
  for (StoreProduct& p : products) {
    if (const Listing* l = FindListing(p.id)) {
      // Title and price from the caller are overwritten by the listing; other fields,
      // availableToPurchase among them, are kept. Unlisted products are dropped with a warning,
      // and if none is left the deferred step below reports a failure.
      p.title = l->title;
      p.price = l->price;
      products_.push_back(std::move(p));
    } else {
      rt_.logger().warn("store: the product {} is not listed in the store", p.id);
    }
  }
  // weak_from_this gives a pointer that locks only if the store is owned by a shared_ptr;
  // otherwise the deferred step would return without doing anything.
  const std::weak_ptr<LocalStore> self = weak_from_this();
  deferred_.At(rt_.time().unscaledTimeAsDouble() + kInitSeconds, [self] {
    auto me = self.lock();
    if (!me) return;
    if (me->products_.empty()) {
      me->Post({ReportKind::InitializeFailed, {}, {}, PurchaseFailureReason::Unknown});
      return;
    }
    me->initialized_ = true;
    me->rt_.logger().info("store: local store ready with {} products (store: {})", me->products_.size(),
                          me->rt_.Service<LocalProviderModes>().store);
    // Posted ahead of the leftover purchases, so that the listener is told of the store before it
    // is handed any of them.
    me->Post({ReportKind::Initialized});
    // What was paid for and never completed (a purchase that cleared while the game was
    // closed, or one whose grant the game did not live to finish) is reported again.
    for (const std::string& tx : me->journal_.Unfinished()) {
      // `e` refers into the journal's map. Record overwrites that entry in place with the same
      // product id, so e.productId is still good for the Post. Unfinished returned a separate
      // list, which Record does not disturb.
      const auto& e = me->journal_.entries().at(tx);
      if (e.state == "deferred") me->journal_.Record(tx, e.productId, "confirmed");
      me->Post({ReportKind::Purchase, e.productId, tx});
    }
  });
}

std::optional<StoreProduct> LocalStore::Product(const std::string& productId) const {
  for (const StoreProduct& p : products_)
    if (p.id == productId) return p;
  return std::nullopt;
}

void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  Post({ReportKind::PurchaseFailed, productId, {}, reason});
}

// Refusals also arrive as reports, not as a return value. The checks run in order: not
// initialised, then unknown or unavailable product, then a sheet already open, in which case the
// first purchase goes on undisturbed.
void LocalStore::InitiatePurchase(const std::string& productId) {
  if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
  auto product = Product(productId);
  if (!product || !product->availableToPurchase) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
  const std::string& mode = rt_.Service<LocalProviderModes>().store;
  LocalStoreSheetRequest request;
  request.title = product->title;
  request.price = product->price;
  request.headlessBuys = mode != "cancel";
  request.headlessAnswerSeconds = kHeadlessAnswerSeconds;
  const std::weak_ptr<LocalStore> self = weak_from_this();
  // The callback holds the store weakly: a sheet answered after the store is gone does nothing.
  request.onAnswered = [self, productId](bool bought) {
    if (auto me = self.lock()) me->Answer(productId, bought);
  };
  if (!LocalStoreSheet::Of(rt_).Show(std::move(request)))
    Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
}

// `cancel` has no branch here, as it only steers the headless answer; a player who presses Buy in
// that mode is confirmed like `ok`, through the last line.
void LocalStore::Answer(const std::string& productId, bool bought) {
  if (!bought) return Fail(productId, PurchaseFailureReason::UserCancelled);
  const std::string& mode = rt_.Service<LocalProviderModes>().store;
  if (mode == "fail") return Fail(productId, PurchaseFailureReason::PaymentDeclined);
  if (mode == "pending") return Confirm(productId, false, 0);
  if (mode == "flaky") {
    switch (random_.Range(0, 3)) {
      case 0: return Fail(productId, PurchaseFailureReason::PaymentDeclined);
      // Two deliveries carry the same transaction id, so the listener can recognise the second as
      // a duplicate.
      case 1: return Confirm(productId, true, 2);
      default: break;
    }
  }
  Confirm(productId, true, 1);
}

std::string LocalStore::NewTransactionId() {
  char id[48];
  // With two journal entries and nothing issued in this run, the id is "ls-3-", the token as 16
  // hex digits, then "-1". The token separates runs, and issued_ separates ids within one.
  std::snprintf(id, sizeof id, "ls-%zu-%016llx-%d", journal_.entries().size() + 1,
                static_cast<unsigned long long>(runToken_), ++issued_);
  return id;
}

// A failed journal write is logged and the purchase goes on. With deliverNow false, `deliveries`
// is unused: the entry stays "deferred" until Initialize at a later start turns it into
// "confirmed" and posts the purchase.
void LocalStore::Confirm(const std::string& productId, bool deliverNow, int deliveries) {
  const std::string tx = NewTransactionId();
  // Written (and on the disk) before the game hears of it: the store never forgets a payment.
  if (!journal_.Record(tx, productId, deliverNow ? "confirmed" : "deferred"))
    rt_.logger().error("store: the purchase journal could not be written ({})", tx);
  if (!deliverNow) {
    rt_.logger().info("store: payment for {} is pending; it clears at the next start ({})", productId, tx);
    Post({ReportKind::PurchaseDeferred, productId});
    return;
  }
  for (int i = 0; i < deliveries; ++i) Post({ReportKind::Purchase, productId, tx});
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  auto it = journal_.entries().find(transactionId);
  if (it == journal_.entries().end()) {
    rt_.logger().warn("store: ConfirmPendingPurchase for an unknown transaction {}", transactionId);
    return;
  }
  // Completing twice is harmless and adds no second line, which matters when a purchase was
  // reported twice.
  if (it->second.state == "completed") return;
  const std::string productId = it->second.productId;
  journal_.Record(transactionId, productId, "completed");
}

void LocalStore::Tick() {
  // As with the local ads: headless frames outrun the reporting thread, so each frame first
  // lets it hand over what was posted (bounded, so a stuck thread cannot hang the game).
  if (rt_.options().headless || rt_.Service<LocalProviderModes>().lockstep) {
    // Waits at most half a second for reports posted before this call. Those posted by
    // deferred_.Run below are waited for in the next Tick.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (delivered_.load(std::memory_order_acquire) < posted_ && std::chrono::steady_clock::now() < limit)
      std::this_thread::yield();
  }
  deferred_.Run(rt_.time().unscaledTimeAsDouble());
}

}  // namespace game
