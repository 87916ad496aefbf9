/*
 * Sells the catalogue's products and grants what the store reports as paid. Store callbacks may
 * come on other threads, so Listener queues them and Update replays them on the main thread. A
 * purchase then passes through ProcessPurchase, Grant and Complete: it is granted together with a
 * record of its transaction id, and confirmed to the store once preferences have nothing unsaved.
 * Purchases that cannot be granted yet wait in held_, and confirmations that must wait for a save
 * sit in toComplete_; Update retries both. The order grant, save, confirm must be kept, or a paid
 * purchase could be lost.
 */
#include "services/InAppPurchaseManager.h"

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Singleton.h"
#include "engine/prefs/Preferences.h"
#include "services/AtomicQueue.h"
#include "services/IapCatalogue.h"
#include "services/PurchaseGrants.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game {

// Hears the store on whatever thread it calls from and queues it for the main thread.
class InAppPurchaseManager::Listener final : public PurchaseListener {
 public:
  enum class Kind : std::uint8_t { Initialized, InitializeFailed, Purchase, PurchaseFailed, PurchaseDeferred };
  // One shape for all callbacks: `kind` tells which fields count. Failed and deferred purchases
  // fill in just purchase.productId, so their transactionId is empty.
  struct Heard {
    Kind kind = Kind::Initialized;
    StorePurchase purchase;
    InitializationFailureReason initReason = InitializationFailureReason::PurchasingUnavailable;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
  };

  void OnInitialized() override { Push({Kind::Initialized}); }
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
    Heard h{Kind::InitializeFailed};
    h.initReason = reason;
    h.message = message;
    Push(std::move(h));
  }
  void ProcessPurchase(const StorePurchase& purchase) override {
    Heard h{Kind::Purchase};
    h.purchase = purchase;
    Push(std::move(h));
  }
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
    Heard h{Kind::PurchaseFailed};
    h.purchase.productId = productId;
    h.reason = reason;
    Push(std::move(h));
  }
  void OnPurchaseDeferred(const std::string& productId) override {
    Heard h{Kind::PurchaseDeferred};
    h.purchase.productId = productId;
    Push(std::move(h));
  }
  bool Pop(Heard& out) { return queue_.TryPop(out); }

 private:
  // A confirmed purchase must never be dropped: wait for the main thread to make room.
  void Push(Heard h) {
    while (!queue_.TryPush(std::move(h))) std::this_thread::yield();
  }
  // The capacity must be a power of two, which AtomicQueue asserts.
  AtomicQueue<Heard, 64> queue_;
};

InAppPurchaseManager* InAppPurchaseManager::instance() { return engine::SingletonInstance<InAppPurchaseManager>(); }
InAppPurchaseManager* InAppPurchaseManager::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<InAppPurchaseManager>(rt);
}

void InAppPurchaseManager::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void InAppPurchaseManager::Start() {
  // A duplicate rejected in Awake must not open the store a second time, should its Start still
  // run.
  if (instance(runtime()) != this) return;
  if (!IsInitialized()) InitializePurchasing();
}

void InAppPurchaseManager::InitializePurchasing() {
  if (IsInitialized() || initializing_) return;
  // Set before the service is called, so that a second call while the answer is pending returns
  // above. OnInitialized and OnInitializeFailed clear it, and after a failure a new call can try
  // again.
  initializing_ = true;
  std::vector<StoreProduct> products;
  for (const IapProduct& p : IapCatalogue::Products()) products.push_back({std::string(p.id), ProductType::Consumable});
  listener_ = std::make_shared<Listener>();
  ServiceProviders::Of(runtime()).purchases().Initialize(std::move(products), listener_);
}

// Returns true when the purchase was started, not when it was paid: the outcome arrives later
// through Update. On false, lastRefusal_ holds the reason and `completed` is not stored. The
// checks run from store readiness to inventory room, and the first that fails decides the reason.
bool InAppPurchaseManager::BuyProduct(const std::string& productId, std::function<void()> completed) {
  auto& log = runtime().logger();
  lastRefusal_ = Refusal::None;
  if (!IsInitialized()) {
    log.info("BuyProductID FAIL. Not initialized.");
    lastRefusal_ = Refusal::NotInitialized;
    return false;
  }
  // The product must be known to both sides: the store to sell it, the catalogue to say what it
  // grants.
  auto product = m_StoreController->Product(productId);
  const IapProduct* grant = IapCatalogue::Find(productId);
  if (!product || !product->availableToPurchase || !grant) {
    log.info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    lastRefusal_ = Refusal::UnknownProduct;
    return false;
  }
  // One purchase at a time, since inFlight_ and onPurchaseCompleted have room for a single one.
  // The purchase, failure and deferral callbacks for the same product clear inFlight_.
  if (!inFlight_.empty()) {
    log.info("BuyProductID: FAIL. A purchase of '{}' is under way; '{}' is not started", inFlight_, productId);
    lastRefusal_ = Refusal::Busy;
    return false;
  }
  // Nothing is charged for items that could not be given.
  if (!grant->items.empty()) {
    // The starter pack, for example, asks for room for 3 items. Products without items skip this
    // check, and so does a runtime without PurchaseGrants, where ProcessPurchase would hold the
    // purchase.
    PurchaseGrants* grants = PurchaseGrants::instance(runtime());
    if (grants && !grants->CanTakeItems(static_cast<int>(grant->items.size()))) {
      log.info("BuyProductID: FAIL. The inventory has no room for the {} items of '{}'", grant->items.size(),
               productId);
      lastRefusal_ = Refusal::InventoryFull;
      return false;
    }
  }
  onPurchaseCompleted = std::move(completed);
  // Even a store that answers from within InitiatePurchase only reaches the listener's queue, so
  // no callback here runs before BuyProduct returns.
  inFlight_ = productId;
  log.info("Purchasing product asychronously: '{}'", productId);
  m_StoreController->InitiatePurchase(productId);
  return true;
}

// ---- callbacks --------------------------------------------------------------------------------

void InAppPurchaseManager::OnInitialized() {
  initializing_ = false;
  // BuyProduct uses this pointer without a null check once IsInitialized() holds, and Complete
  // does nothing while it is null.
  m_StoreController = ServiceProviders::Of(runtime()).purchasesShared();
  m_StoreExtensionProvider = true;
  runtime().logger().info("OnInitialized: PASS");
}

void InAppPurchaseManager::OnInitializeFailed(InitializationFailureReason reason) {
  initializing_ = false;
  initFailed_ = true;
  runtime().logger().info("OnInitializeFailed InitializationFailureReason:{}", ToString(reason));
}

void InAppPurchaseManager::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
  OnInitializeFailed(reason);
  if (!message.empty()) runtime().logger().info("OnInitializeFailed message: {}", message);
}

void InAppPurchaseManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
  // A report about some other product, such as an older purchase, must not release the one under
  // way.
  if (productId == inFlight_) inFlight_.clear();
  runtime().logger().info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
                          ToString(reason));
  onPurchaseFailed.Invoke(productId, reason);
}

void InAppPurchaseManager::OnPurchaseDeferred(const std::string& productId) {
  // A deferred payment may take long, so it stops blocking new purchases. If it is confirmed
  // later, it arrives as an ordinary purchase and is granted without inFlight_ naming it.
  if (productId == inFlight_) inFlight_.clear();
  runtime().logger().info("OnPurchaseDeferred: '{}' is granted once the store confirms the payment", productId);
  onPurchaseDeferred.Invoke(productId);
}

bool InAppPurchaseManager::IsGranted(const std::string& transactionId) const {
  return runtime().prefs().HasKey(kGrantedPrefix + transactionId);
}

// Handles new, repeated and retried purchases alike, so it must tolerate the same transaction more
// than once. Without a transaction id a repeat could not be recognised, hence no grant. One
// already recorded is just completed again, and one that comes before the profile is ready is
// held.
void InAppPurchaseManager::ProcessPurchase(const StorePurchase& purchase) {
  if (purchase.productId == inFlight_) inFlight_.clear();
  auto& log = runtime().logger();
  if (purchase.transactionId.empty()) {
    log.error("ProcessPurchase: a purchase of '{}' without a transaction id is not granted", purchase.productId);
    return;
  }
  if (IsGranted(purchase.transactionId)) {
    log.info("ProcessPurchase: transaction {} ('{}') was granted before; completed again", purchase.transactionId,
             purchase.productId);
    Complete(purchase.transactionId);
    return;
  }
  PurchaseGrants* grants = PurchaseGrants::instance(runtime());
  if (!grants || !grants->ReadyForGrants()) {
    for (const StorePurchase& h : held_)
      if (h.transactionId == purchase.transactionId) return;  // reported twice while held
    log.info("ProcessPurchase: '{}' ({}) is held until the profile is ready", purchase.productId,
             purchase.transactionId);
    held_.push_back(purchase);
    return;
  }
  // On failure Grant has already put the purchase back in held_, so there is nothing to confirm or
  // announce yet.
  if (!Grant(purchase)) return;
  Complete(purchase.transactionId);
  onPurchaseGranted.Invoke(purchase.productId);
}

// Returns false when the purchase went back to held_ for another try. An unknown product id is not
// a failure: it is logged, recorded as granted and later confirmed, so the store stops reporting
// it.
bool InAppPurchaseManager::Grant(const StorePurchase& purchase) {
  auto& prefs = runtime().prefs();
  VelmoraBridge* bridge = VelmoraBridge::instance(runtime());
  if (!bridge) {
    runtime().logger().error("ProcessPurchase: no VelmoraBridge to grant '{}'; held", purchase.productId);
    held_.push_back(purchase);
    return false;
  }
  if (!IapCatalogue::Find(purchase.productId))
    runtime().logger().warn("ProcessPurchase: '{}' is not a product of the game; nothing is granted",
                            purchase.productId);
  // The transaction id is recorded in the same transaction as the grant calls. If the commit fails
  // the record is rolled back too, so the retry is not mistaken for a purchase granted before.
  engine::Preferences::Transaction tx(prefs);
  bridge->CheckCoinIap(purchase.productId);
  bridge->CheckPackIap(purchase.productId);
  prefs.SetString(kGrantedPrefix + purchase.transactionId, purchase.productId);
  // Saturating, so the count stays at the largest int instead of overflowing.
  prefs.SetInt(kGrantCountKey, engine::SaturatingAdd(prefs.GetInt(kGrantCountKey, 0), 1));
  if (!tx.Commit()) {
    runtime().logger().error("ProcessPurchase: the grant of {} was rolled back; held", purchase.transactionId);
    held_.push_back(purchase);
    return false;
  }
  runtime().logger().info("ProcessPurchase: granted '{}' ({})", purchase.productId, purchase.transactionId);
  return true;
}

void InAppPurchaseManager::Complete(const std::string& transactionId) {
  if (!m_StoreController) return;
  // Completed only once the grant is in the store: the store keeps reporting it until then.
  if (runtime().prefs().unsavedCount() > 0) {
    toComplete_.push_back(transactionId);
    return;
  }
  m_StoreController->ConfirmPendingPurchase(transactionId);
}

void InAppPurchaseManager::Update() {
  if (instance(runtime()) != this) return;
  if (listener_) {
    Listener::Heard h;
    // Drains everything queued, in order. A purchase granted here can also be confirmed at the end
    // of this same Update if nothing is left unsaved.
    while (listener_->Pop(h)) {
      switch (h.kind) {
        case Listener::Kind::Initialized: OnInitialized(); break;
        case Listener::Kind::InitializeFailed: OnInitializeFailed(h.initReason, h.message); break;
        case Listener::Kind::Purchase: ProcessPurchase(h.purchase); break;
        case Listener::Kind::PurchaseFailed: OnPurchaseFailed(h.purchase.productId, h.reason); break;
        case Listener::Kind::PurchaseDeferred: OnPurchaseDeferred(h.purchase.productId); break;
      }
    }
  }
  if (!held_.empty()) {
    PurchaseGrants* grants = PurchaseGrants::instance(runtime());
    if (grants && grants->ReadyForGrants()) {
      std::vector<StorePurchase> ready;
      // ProcessPurchase may append to held_ again, which would invalidate a loop running over it.
      // Swapping first also gives each held purchase one try per frame.
      ready.swap(held_);
      for (const StorePurchase& p : ready) ProcessPurchase(p);
    }
  }
  // Parked confirmations go out together once the unsaved count reaches 0; until then they stay in
  // the list.
  if (!toComplete_.empty() && runtime().prefs().unsavedCount() == 0 && m_StoreController) {
    std::vector<std::string> done;
    done.swap(toComplete_);
    for (const std::string& tx : done) m_StoreController->ConfirmPendingPurchase(tx);
  }
}

}  // namespace game
