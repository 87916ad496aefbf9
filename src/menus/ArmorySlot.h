#pragma once
// One item tile of the armory: the rank-coloured background, the item's icon, its rank in
// stars and its level. Used by the loadout, the inventory grid, the forge's input tiles and
// its result, and by the offers that show an item (display-only tiles, without an owner).
//
// A tile shows a copy of the item taken when SetItem ran and remembers its unique id; whoever
// acts on a tap looks the item up again by that id (CurrentItem), since the inventory may have
// changed since (an upgrade, a forge that consumed it).
//
// Create builds the standard tile: kTileSize square, a touch area of kTouchSize square, the
// stars along its foot and the level label over its top. A tile inside a scroll view passes
// drags on to it (the toolkit hands a moving press to the enclosing scroll view), so the
// inventory scrolls when a drag starts on a tile.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "profile/InventoryItem.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class ArmoryUI;
class Equipment;

class ArmorySlot : public engine::Component {
 public:
  static constexpr float kTileSize = 200;  // virtual pixels
  static constexpr float kTouchSize = 220;
  // The size the item art is drawn at before a screen's scale (the tiles use 1.65 for outfits
  // and jewels and 2 for bows; the item panel 6.5 and 5.5), virtual pixels.
  static constexpr float kIconNatural = 80;

  engine::Ref<engine::UISprite> sprBG;
  engine::Ref<engine::UISprite> sprIconBow, sprIconChar, sprIconJewel;
  engine::Ref<engine::UIGrid> gridStar;
  std::vector<engine::Ref<engine::GameObject>> starObject;
  engine::Ref<engine::UILabel> lbLevel;
  engine::Ref<engine::UIButton> button;

  InventoryItem item;  // as it was at SetItem
  const Equipment* equimentData = nullptr;  // its template (the catalogue's, for the whole run)
  engine::Ref<ArmoryUI> armory;  // the owner; null for a display-only tile

  // Builds a tile under `parent` at its local origin; `depth` is its background's, the rest
  // draws above it.
  static ArmorySlot* Create(engine::GameObject& parent, std::string name, int depth);

  // The rank colour table shared by every item display of the menus: 1 gray, 2 green, 3 blue,
  // 4 purple, 5 yellow, anything else no sprite ("").
  static const char* RankBackground(int rank);
  // Item icon sprite names: outfit "char<id>", bow "bow<id>", jewel "<id>_item"; "" otherwise.
  static std::string IconSprite(ItemType type, int templateId);
  // The item's template by type (outfits blue side), or null: no such template, or not an
  // equipment type.
  static const Equipment* TemplateOf(const InventoryItem& item);

  // Shows the item: icon, background, stars, "Level " + (level + 1); resets the forge tint.
  // An item that is not an outfit, bow or jewel changes nothing else (the tile keeps what it
  // showed). False when the item has no template (the tile then shows no stars and no art).
  bool SetItem(const InventoryItem& ii, ArmoryUI* owner);
  // The tap: the owner's ShowItemData with the item as the inventory holds it now. Nothing for
  // a display-only tile or an item that is no longer in the inventory.
  void ClickItem();
  // The item as the inventory holds it now (by unique id), or nullopt when it has left.
  std::optional<InventoryItem> CurrentItem() const;

  // The forge's selection tint on the background: (0.6, 0.6, 0.6, 0.5), and back to white.
  void SetCheckedOnCraft();
  void SetUncheckedOnCraft();
  bool checkedOnCraft() const { return checked_; }

 private:
  bool checked_ = false;
};

}  // namespace game
