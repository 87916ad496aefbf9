#pragma once
// One offer pack of the shop layer (the starter, first-time, Christmas and angel-versus-demon
// packs): its picture, contents and price, a Buy button that starts the store purchase of
// `sku`, and a close button. The contents are credited by the in-app purchase component when
// the store confirms the purchase, never by the panel.
//
// A pack with items is refused before the store is asked when the inventory has no room for
// them: the panel says so (the player can make room) and nothing is charged. While the store
// is busy with the purchase a second tap starts nothing. Once the pack is granted the panel
// closes and the main menu is shown again, its offer icons refreshed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
class UITweener;
}  // namespace engine

namespace game {

class PackPanelUI : public engine::Component {
 public:
  static constexpr const char* kInventoryFullText =
      "Your inventory is full. Make room for the pack's items first: nothing was charged.";

  std::string sku;  // the in-app product id of this panel's pack
  engine::Ref<engine::UILabel> lbMessage;  // a line under the Buy button; empty most of the time
  engine::Ref<engine::UILabel> lbPrice;
  std::vector<engine::Ref<engine::UITweener>> entrance;  // played each time it shows

  void BuyPack();
  void Close();
  // The purchase of this pack was granted: close and show the main menu again.
  void OnGranted();

  void Start() override;
  void OnEnable() override;

 private:
  void Say(const std::string& text);
};

}  // namespace game
