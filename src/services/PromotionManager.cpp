/*
 * SetData stores the promotion's settings and starts loading its picture, and the load's callback
 * fills in TextureLoaded. LateUpdate polls those fields every frame: it builds the button the
 * first time it is wanted, then keeps its picture, place and visibility in step. Because of the
 * polling, changing a public field directly takes effect just as a call does.
 */
#include "services/PromotionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "services/AnalyticsManager.h"
#include "services/ImageLoader.h"
#include "services/LinkOpener.h"
#include "services/ServiceProviders.h"

namespace game {

using namespace engine;

PromotionManager* PromotionManager::instance() { return engine::SingletonInstance<PromotionManager>(); }
PromotionManager* PromotionManager::instance(engine::Runtime& rt) {
  return engine::SingletonInstance<PromotionManager>(rt);
}

namespace {
constexpr int kPromotionPanelDepth = 800;  // above the game's screens, below the ads
}

void PromotionManager::Awake() {
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
}

void PromotionManager::OnDestroy() {
  // The button hangs under its own persistent root, not under this object, so the whole tree is
  // destroyed from the root. A duplicate never built one and skips this.
  if (GameObject* b = button_.get()) runtime().Destroy(&b->transform().root()->gameObject());
}

void PromotionManager::SetData(const std::string& url, const std::string& imageUrl, Vector2 sizePixels,
                               CrossPromotionPosition corner) {
  // Compared before ImageUrl is overwritten below. The same address again updates the link, size
  // and corner but starts no second load.
  const bool newPicture = imageUrl != ImageUrl;
  CrossPromotionUrl = url;
  ImageUrl = imageUrl;
  size = sizePixels;
  position = corner;
  // An empty name makes LateUpdate hide the button until the new picture arrives.
  if (newPicture) TextureLoaded.clear();
  if (url.empty() || imageUrl.empty() || !newPicture) return;
  // If load 1 is still running when load 2 starts, loadSerial_ is 2 by the time answer 1 arrives,
  // so that answer is dropped and cannot replace the newer picture.
  const std::uint64_t serial = ++loadSerial_;
  // The load may finish after this component is gone. The Ref then yields null, where a captured
  // `this` would dangle.
  Ref<PromotionManager> self(this);
  ServiceProviders::Of(runtime()).images().Load(
      imageUrl, [self, serial](const std::string& sprite, const std::string& error) {
        PromotionManager* me = self.get();
        if (!me || serial != me->loadSerial_) return;
        if (sprite.empty()) {
          me->runtime().logger().warn("cross promotion: picture {} not loaded: {}", me->ImageUrl, error);
          return;
        }
        me->TextureLoaded = sprite;
      });
}

void PromotionManager::OnClickPromotion() {
  // The link is read at the press, so a new one from SetData needs no rebuilt button.
  ServiceProviders::Of(runtime()).links().Open(CrossPromotionUrl);
  AnalyticsManager::LogGameEventOn(runtime(), "click_cross_promotion", {});
}

bool PromotionManager::buttonVisible() const {
  GameObject* b = button_.get();
  return b && b->activeInHierarchy();
}

void PromotionManager::BuildButton() {
  Runtime& rt = runtime();
  rt.BeginBatch();
  UIRoot* root = UIFactory::Root(rt, "CrossPromotion");
  rt.DontDestroyOnLoad(&root->gameObject());
  UIPanel* panel = UIFactory::Panel(root->gameObject(), "Panel", kPromotionPanelDepth);
  // The size and position are placeholders that Place overwrites.
  UISprite* sprite = UIFactory::Sprite(panel->gameObject(), "Button", TextureLoaded, {100, 100}, {0, 0});
  sprite->gameObject().AddComponent<UITouchArea>();
  auto* button = sprite->gameObject().AddComponent<UIButton>();
  Ref<PromotionManager> self(this);
  button->onClick.Subscribe([self] {
    if (PromotionManager* me = self.get()) me->OnClickPromotion();
  });
  rt.EndBatch();
  button_ = &sprite->gameObject();
  picture_ = sprite;
  // No real screen has width 0, so the comparison in LateUpdate is sure to fail and call Place.
  placedWidth_ = 0;  // place it on the next pass
}

void PromotionManager::Place() {
  UISprite* s = picture_.get();
  if (!s) return;
  Runtime& rt = runtime();
  // Converts screen pixels to virtual units; the fallback of 1 avoids dividing by a zero height.
  const float toVirtual = UIRoot::kVirtualHeight / static_cast<float>(rt.screenHeight() > 0 ? rt.screenHeight() : 1);
  const Vector2 v = rt.ui().virtualSize();
  const float w = size.x * toVirtual, h = size.y * toVirtual;
  s->SetSize(w, h);
  const bool left = position == CrossPromotionPosition::TopLeft || position == CrossPromotionPosition::BottomLeft;
  const bool top = position == CrossPromotionPosition::TopLeft || position == CrossPromotionPosition::TopRight;
  // The origin is the screen's centre and the position is the sprite's centre, hence the half
  // sizes. On a 3840 by 2160 screen with a 1920 by 1080 virtual one, 200 pixels become 100 units,
  // and BottomLeft gives x = -960 + 50 = -910 and y = -540 + 50 = -490.
  const float x = left ? -v.x / 2 + w / 2 : v.x / 2 - w / 2;
  const float y = top ? v.y / 2 - h / 2 : -v.y / 2 + h / 2;
  s->gameObject().transform().SetLocalPosition({x, y, 0});
  placedSize_ = size;
  placedCorner_ = position;
  placedWidth_ = rt.screenWidth();
  placedHeight_ = rt.screenHeight();
}

void PromotionManager::LateUpdate() {
  if (instance(runtime()) != this) return;
  const bool want = canShow && !TextureLoaded.empty() && size.x > 0 && size.y > 0;
  if (want && !button_) BuildButton();
  GameObject* b = button_.get();
  if (!b) return;
  if (want) {
    // Set on every pass, since another picture may have loaded after the button was built.
    if (UISprite* s = picture_.get()) s->SetSpriteName(TextureLoaded);
    Runtime& rt = runtime();
    // These are the inputs Place recorded last time, so the layout is redone only when one of them
    // changes.
    if (placedWidth_ != rt.screenWidth() || placedHeight_ != rt.screenHeight() || placedSize_.x != size.x ||
        placedSize_.y != size.y || placedCorner_ != position)
      Place();
  }
  // Comes after placing, so the button never appears in an old spot. Hiding keeps the object for
  // later use.
  if (b->activeSelf() != want) b->SetActive(want);
}

}  // namespace game
