#pragma once
// The in-app purchase component of the first scene (singleton `instance()`, persistent): it
// registers the nine products of IapCatalogue with the purchase service when it starts, starts
// a purchase when the shop or an offer panel asks (BuyProduct), and grants what the store
// confirmed through VelmoraBridge's CheckCoinIap and CheckPackIap.
//
// The store reports on its own threads; its callbacks only queue what they heard, and Update
// handles it on the main thread.
//
// Nothing paid for is lost, nothing is granted twice:
// - A confirmed purchase is granted by transaction id. Its whole grant (items, currencies,
//   flags, the ads switch) and the mark "IapGranted.<transaction id>" are one preferences
//   transaction; only once that is stored is the transaction completed with the store. A
//   purchase the store reports again (a restart, a duplicate callback, a payment that cleared
//   while the game was closed) finds its mark, grants nothing and is completed again.
// - Grants wait until the shop layer has registered PurchaseGrants (the inventory is loaded
//   by then): a purchase delivered at start is held, not dropped and not granted early.
// - A pack whose items do not fit in the inventory is refused before the store is asked.
// - One purchase at a time: a second request while the store is busy with one is refused
//   (a double tap buys once).
// - A grant whose values the preferences could not store yet (a full disk) is not completed
//   with the store until they are stored, so the store reports it again after a crash.
//
// Log texts: "OnInitialized: PASS", "OnInitializeFailed InitializationFailureReason:<reason>",
// "BuyProductID FAIL. Not initialized.", "BuyProductID: FAIL. Not purchasing product, either is
// not found or is not available for purchase", "Purchasing product asychronously: '<id>'",
// "OnPurchaseFailed: FAIL. Product: '<id>', PurchaseFailureReason: <reason>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/PurchaseService.h"

namespace engine {
class Runtime;
}

namespace game {

class InAppPurchaseManager : public engine::Component {
 public:
  static InAppPurchaseManager* instance();
  static InAppPurchaseManager* instance(engine::Runtime& rt);

  // Preference keys: the mark of a granted transaction (prefix + transaction id, value the
  // product id) and the number of purchases granted so far.
  static constexpr const char* kGrantedPrefix = "IapGranted.";
  static constexpr const char* kGrantCountKey = "IapGrantCount";

  // The purchase service once initialised (the store's controller and its extensions).
  std::shared_ptr<PurchaseService> m_StoreController;
  bool m_StoreExtensionProvider = false;
  // The action given with the last request. Never run: the grant is made here alone.
  std::function<void()> onPurchaseCompleted;

  // ---- what the screens hear (main thread) ----
  engine::Event<const std::string&> onPurchaseGranted;  // product id
  engine::Event<const std::string&, PurchaseFailureReason> onPurchaseFailed;  // product id, reason
  engine::Event<const std::string&> onPurchaseDeferred;  // product id: granted when it clears
  // The reason the last BuyProduct refused, for the screen that asked.
  enum class Refusal { None, NotInitialized, UnknownProduct, InventoryFull, Busy };

  void InitializePurchasing();
  bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
  // Starts a purchase; false (and the reason in lastRefusal) when it could not start.
  bool BuyProduct(const std::string& productId, std::function<void()> onPurchaseCompleted = {});
  Refusal lastRefusal() const { return lastRefusal_; }
  // A purchase was started and the store has not answered yet.
  bool purchaseInFlight() const { return !inFlight_.empty(); }

  // ---- the service's callbacks, handled on the main thread ----
  void OnInitialized();
  void OnInitializeFailed(InitializationFailureReason reason);
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message);
  void ProcessPurchase(const StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
  void OnPurchaseDeferred(const std::string& productId);

  // True when the transaction's grant is stored.
  bool IsGranted(const std::string& transactionId) const;
  // Purchases confirmed by the store and waiting for the shop layer.
  std::size_t heldCount() const { return held_.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;

  class Listener;

 private:
  void Complete(const std::string& transactionId);
  bool Grant(const StorePurchase& purchase);

  std::shared_ptr<Listener> listener_;
  bool initializing_ = false;
  bool initFailed_ = false;
  std::string inFlight_;  // the product of the purchase under way
  Refusal lastRefusal_ = Refusal::None;
  std::vector<StorePurchase> held_;  // confirmed, waiting for the shop layer
  std::vector<std::string> toComplete_;  // granted, waiting for the store to be written
};

}  // namespace game
