#pragma once
// The in-app purchase tests' runtime: the shop layer's fixture plus the two purchase
// components of the boot scene (VelmoraBridge, InAppPurchaseManager), over the local store or
// over a store the test drives by hand (FakeStore).
#include <memory>
#include <string>
#include <vector>

#include "ShopTestFixture.h"
#include "services/InAppPurchaseManager.h"
#include "services/LocalProviderModes.h"
#include "services/PurchaseService.h"
#include "services/ServiceDispatcher.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game::shoptest {

// A store that answers only when the test says so, on the main thread.
struct FakeStore : PurchaseService {
  std::shared_ptr<PurchaseListener> listener;
  std::vector<std::string> started;  // InitiatePurchase, in order
  std::vector<std::string> completed;  // ConfirmPendingPurchase, in order
  bool ready = false;

  void Initialize(std::vector<StoreProduct> products, std::shared_ptr<PurchaseListener> l) override {
    listener = std::move(l);
    for (auto& p : products) listed.push_back(p);
  }
  bool initialized() const override { return ready; }
  std::optional<StoreProduct> Product(const std::string& id) const override {
    for (const auto& p : listed)
      if (p.id == id) return p;
    return std::nullopt;
  }
  void InitiatePurchase(const std::string& id) override { started.push_back(id); }
  void ConfirmPendingPurchase(const std::string& tx) override { completed.push_back(tx); }

  void Ready() {
    ready = true;
    listener->OnInitialized();
  }
  void Deliver(const std::string& product, const std::string& tx) { listener->ProcessPurchase({product, tx}); }
  int CompletedCount(const std::string& tx) const {
    int n = 0;
    for (const auto& c : completed) n += c == tx;
    return n;
  }
  std::vector<StoreProduct> listed;
};

struct IapRuntime : ShopRuntime {
  std::shared_ptr<FakeStore> fake;
  InAppPurchaseManager* iap = nullptr;
  VelmoraBridge* bridge = nullptr;

  // `store` "fake" installs a FakeStore; anything else is the local store's mode.
  explicit IapRuntime(const ShopOptions& o = {}, const std::string& store = "fake") : ShopRuntime(o) {
    if (store == "fake") {
      fake = std::make_shared<FakeStore>();
      ServiceProviders::Of(*rt).SetPurchases(fake);
    } else {
      rt->Service<LocalProviderModes>().store = store;
    }
    rt->BeginBatch();
    rt->CreateGameObject("ServiceDispatcher")->AddComponent<ServiceDispatcher>();
    bridge = rt->CreateGameObject("VelmoraBridge")->AddComponent<VelmoraBridge>();
    iap = rt->CreateGameObject("InAppPurchaseManager")->AddComponent<InAppPurchaseManager>();
    bridge->iap = iap;
    rt->EndBatch();
    rt->Frame();
    if (fake) {
      fake->Ready();
      rt->Frame();
    }
  }
  ~IapRuntime() {
    // The local store's thread may still report: stop it while the runtime is whole.
    if (rt) ServiceProviders::Of(*rt).SetPurchases(nullptr);
  }

  // Runs frames until `done` or `seconds` of game time passed.
  template <class F>
  bool RunUntil(F done, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      rt->Frame();
    }
    return done();
  }
};

}  // namespace game::shoptest
