#pragma once
// The cross-promotion button: while `canShow` is true and its picture is loaded, a borderless
// button with the picture sits in a corner of the screen (`position`), `size` pixels square;
// pressing it opens CrossPromotionUrl and logs "click_cross_promotion". Remote configuration
// gives the link and the picture (SetData); only ShowPromotion turns it on. A component of the
// first scene (singleton `instance()`, persistent); its button lives on the persistent UI object
// "CrossPromotion" (path "CrossPromotion/Panel/Button").
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

namespace engine {
class Runtime;
}

namespace game {

enum class CrossPromotionPosition : std::uint8_t { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

class PromotionManager : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static PromotionManager* instance();
  static PromotionManager* instance(engine::Runtime& rt);

  std::string CrossPromotionUrl;
  std::string ImageUrl;
  std::string TextureLoaded;  // the picture's sprite name once loaded, "" before
  bool canShow = false;
  engine::Vector2 size;  // screen pixels
  CrossPromotionPosition position = CrossPromotionPosition::BottomLeft;

  // Takes the link, the picture address, the size and the corner; loads the picture when both
  // texts are non-empty (a new address drops the old picture).
  void SetData(const std::string& url, const std::string& imageUrl, engine::Vector2 sizePixels,
               CrossPromotionPosition corner);
  void ShowPromotion() { canShow = true; }
  void HidePromotion() { canShow = false; }
  // What the button does.
  void OnClickPromotion();
  bool buttonVisible() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildButton();
  void Place();

  engine::Ref<engine::GameObject> button_;
  engine::Ref<engine::UISprite> picture_;
  std::uint64_t loadSerial_ = 0;  // drops answers to an older SetData
  engine::Vector2 placedSize_;
  CrossPromotionPosition placedCorner_ = CrossPromotionPosition::BottomLeft;
  int placedWidth_ = 0, placedHeight_ = 0;
};

}  // namespace game
