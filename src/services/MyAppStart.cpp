/*
 * Awake settles which copy is the live instance, and Start then fetches the mediation service,
 * attaches the banner loggers and only afterwards initialises the service and asks for a banner.
 * Each subscription leaves an undo function in a list, which OnDestroy runs.
 */
#include "services/MyAppStart.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "services/AdMediationService.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"

namespace game {

MyAppStart* MyAppStart::instance() { return engine::SingletonInstance<MyAppStart>(); }
MyAppStart* MyAppStart::instance(engine::Runtime& rt) { return engine::SingletonInstance<MyAppStart>(rt); }

void MyAppStart::Awake() {
  // A duplicate destroys its whole object and returns before it can be made persistent.
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void MyAppStart::Start() {
  // A component that is not the live instance must not subscribe or initialise the service a
  // second time.
  if (instance(runtime()) != this) return;
  service_ = ServiceProviders::Of(runtime()).mediationShared();
  auto& log = runtime().logger();
  service_->SetClientSideCallbacks(true);
  const std::string id = service_->AdvertiserId();
  log.info("advertiser id: {}", id.empty() ? "(limited)" : id);
  service_->ValidateIntegration();

  // Banner loggers: the service may call them on any thread; the logger is thread-safe and
  // outlives the service.
  spdlog::logger* l = &log;
  auto& c = service_->callbacks();
  // The undo function keeps a reference to the event, which must therefore still exist when
  // OnDestroy runs it. The shared pointer in `service_` keeps the service that handed it out alive
  // until then.
  auto add = [this](auto& event, auto fn) {
    const engine::ListenerId listener = event.Subscribe(std::move(fn));
    unsubscribe_.push_back([&event, listener] { event.Unsubscribe(listener); });
  };
  add(c.bannerLoaded, [l] { l->info("MyAppStart: banner ad loaded"); });
  add(c.bannerLoadFailed,
      [l](const AdError& e) { l->info("MyAppStart: banner ad load failed: {} {}", e.code, e.message); });
  add(c.bannerClicked, [l] { l->info("MyAppStart: banner ad clicked"); });
  add(c.bannerScreenPresented, [l] { l->info("MyAppStart: banner ad screen presented"); });
  add(c.bannerScreenDismissed, [l] { l->info("MyAppStart: banner ad screen dismissed"); });
  add(c.bannerLeftApplication, [l] { l->info("MyAppStart: banner ad left the application"); });

  // The loggers are attached by now, so results of the banner load below are not missed.
  service_->Init(ServiceSettings::Of(runtime()).startupAppKey);
  service_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
}

void MyAppStart::OnDestroy() {
  // The list is empty if Start returned early, and then nothing happens here.
  for (auto& u : unsubscribe_) u();
  unsubscribe_.clear();
}

void MyAppStart::OnApplicationPause(bool paused) {
  // A pause can arrive before Start has fetched the service.
  if (service_) service_->SetPaused(paused);
}

}  // namespace game
