#pragma once
// The platform's in-app purchase service as the game sees it: a catalogue of consumable
// products, purchases started by the game and confirmed (or refused) by the store, and the
// completion that tells the store the game has granted what was paid for. `LocalStore` stands
// in for it on this machine; a wrapper over a real store SDK implements the same class and is
// installed with ServiceProviders::SetPurchases, and nothing in the game changes.
//
// Threads. The service may call its listener on any thread, at any moment; the listener only
// queues what it hears (InAppPurchaseManager hands it to the main thread). Every call below is
// made from the main thread.
//
// Transactions. Every purchase the store confirms carries a transaction id, unique for good.
// The store reports a confirmed purchase through ProcessPurchase until the game completes it
// with ConfirmPendingPurchase: again after a restart, again when the callback was lost, and a
// purchase that cleared while the game was closed arrives at the next start. The game must
// therefore grant by transaction id, once, and complete only after the grant is stored.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class ProductType { Consumable, NonConsumable };

struct StoreProduct {
  std::string id;  // the product id of the game's catalogue
  ProductType type = ProductType::Consumable;
  std::string title;  // as the store lists it
  std::string price;  // the store's price text ("$4.99")
  bool availableToPurchase = true;
};

struct StorePurchase {
  std::string productId;
  std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// What the service tells the game; any thread (see above).
class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  // A confirmed purchase, not yet completed: the game grants it and then calls
  // ConfirmPendingPurchase with its transaction id.
  virtual void ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
  // The payment was accepted but has not cleared (a parent's approval, a slow bank): the
  // purchase comes through ProcessPurchase when it does, maybe at a later start.
  virtual void OnPurchaseDeferred(const std::string& productId) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  // Registers the catalogue; OnInitialized or OnInitializeFailed follows, then every purchase
  // confirmed earlier and not completed yet. The service keeps the listener until it is gone.
  virtual void Initialize(std::vector<StoreProduct> products, std::shared_ptr<PurchaseListener> listener) = 0;
  virtual bool initialized() const = 0;
  // The product with that id as the store lists it; nullopt when the store does not know it.
  virtual std::optional<StoreProduct> Product(const std::string& productId) const = 0;
  // Starts the store's purchase flow; ProcessPurchase or OnPurchaseFailed follows.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // The game has granted this transaction: the store stops reporting it.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // Once per frame, from ServiceDispatcher.
  virtual void Tick() {}
};

}  // namespace game
