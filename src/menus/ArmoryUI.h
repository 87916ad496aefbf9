#pragma once
// The armory (panel 4 of the menu): two views on one panel.
//
// Loadout view: the equipped outfit, bow and jewel in three tiles (hidden for the default
// pieces), the preview archer wearing them with its health and damage totals, and the
// inventory grid; a tap on a tile opens the item panel (ArmoryItemStatsUI).
// Forge view: the same grid; taps pick up to three items of one type into CraftSlots, the
// chance line and the success stars follow, and the forge button (green only with three)
// crafts through InventorySystem::GetNewItemWithCraft and shows CraftCongratsUI.
//
// The grid (cShowInventory) runs each time the panel becomes visible, after the toggle, after
// the item panel closes and after a forge. It shows, in inventory order, every item that has a
// template, is not a default piece (unique id 3 and up) and is not equipped; it reuses its
// tiles and fills at most kTilesPerFrame of them a frame (the first screenful comes first), so a full inventory of 1000
// items never holds a frame long. Showing it stores the inventory size as LastSeenArmoryCount (the menu's armory badge
// goes out).
//
// Items are referred to by unique id everywhere and looked up when acted on: a tile's or the
// forge's copy may be stale. Whatever changes the profile (an upgrade in the item panel, a
// forge) is one preferences transaction.
#include <optional>
#include <string>
#include <vector>

#include "duel/ArcherDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "profile/InventoryItem.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class ArmoryItemStatsUI;
class ArmorySlot;
class CraftCongratsUI;
class Equipment;
class PanelsController;
class Stickman;

class ArmoryUI : public engine::Component {
 public:
  // The totals' bars are full at this value and this wide (virtual pixels).
  static constexpr float kBarFullValue = 5000;
  static constexpr float kBarWidth = 405;
  static constexpr float kPreviewScale = 50;
  static constexpr float kPreviewDrop = 30;  // below the anchor, in the anchor's units
  static constexpr int kTilesPerFrame = 40;

  // ---- preview and loadout ----
  engine::Ref<engine::GameObject> dummy;
  engine::Ref<Stickman> dummyStickman;
  engine::Ref<ArmorySlot> stickSlot, bowSlot, jewelSlot;
  engine::Ref<engine::UILabel> lbHP, lbDMG;
  engine::Ref<engine::UISprite> sprHP, sprDMG;
  // ---- inventory ----
  engine::Ref<engine::UIGrid> gridSlot;
  engine::Ref<engine::UIScrollView> scrViewInventory;
  std::vector<engine::Ref<ArmorySlot>> ItemSlots;  // the tiles showing items, in grid order
  // ---- views ----
  engine::Ref<engine::GameObject> playerStat, craftItem;
  engine::Ref<engine::UILabel> lbNamePanel, lbTip, lbCraft;
  // ---- forge ----
  std::vector<engine::Ref<ArmorySlot>> CraftSlots;  // the three input tiles, in fill order
  engine::Ref<engine::UISprite> sprCraftButton;
  engine::Ref<engine::UIButton> craftButton;
  engine::Ref<engine::UILabel> lbChance;
  engine::Ref<engine::UIGrid> gridStarCraft;
  std::vector<engine::Ref<engine::GameObject>> starCraft;  // the stars of gridStarCraft
  engine::Ref<CraftCongratsUI> craftCongratsUI;
  float chanceToCraft = 0;  // percent, 0..100
  int bestRank = 0;
  // ---- others ----
  engine::Ref<ArmoryItemStatsUI> statPanel;
  engine::Ref<PanelsController> controller;

  // ---- rules (pure; the tests read them) ----
  // The width of a totals bar for `value`: round(clamp(value / 5000, 0, 1) * 405), halves to
  // the even neighbour (the label shows round(value) the same way).
  static int BarWidth(float value);
  // Whether an item gets a grid tile: it has a template, is not a default piece and is not the
  // equipped one of its type.
  static bool ShowsInGrid(const InventoryItem& item);
  // The equipped item of an equipment type as the inventory holds it. An equipped unique id
  // that is missing, of another type or without a template falls back to the default piece of
  // the slot (bow 0, outfit 1, jewel 2), logged once; nullopt only when that is missing too.
  static std::optional<InventoryItem> EquippedItem(ItemType type);
  // The loadout the preview (and a match) wears: the three equipped items' templates and levels.
  static ArcherLoadout EquippedLoadout();
  // The default piece's unique id of a slot: bow 0, outfit 1, jewel 2; -1 for other types.
  static int DefaultUniqueID(ItemType type);
  // Stored loadout id of a type, and setting it.
  static int UsingUniqueID(ItemType type);
  static void SetUsingUniqueID(ItemType type, int uniqueID);
  // The forge's chance text: "Chance: " + colour + two decimals + "[-]%", red below 30,
  // yellow below 65, green from 65.
  static std::string ChanceText(float percent);

  // ---- views ----
  // Loadout view; `changeFlag` forces a new preview archer.
  void ShowLoadOut(bool changeFlag);
  // Preview and totals; the archer is rebuilt only when forced or missing.
  void ShowCharacter(bool changeFlag);
  // Starts the grid rebuild (restarting one in progress).
  void ShowInventory();
  // A tile's tap: the item panel in the loadout view, the selection in the forge view.
  void ShowItemData(const InventoryItem& item, const Equipment* equipment);
  // The toggle between the two views.
  void ClickCraftButton();
  void BackToMenu();
  // ---- forge ----
  void ShowCraft();
  // The forge button: crafts the three chosen items (nothing unless the button is green).
  void CraftNow();
  bool inForgeView() const;
  // How many input tiles hold an item.
  int SelectedCount() const;
  // Whether the grid rebuild is still running.
  bool rebuilding() const { return rebuilding_; }

  void OnEnable() override;

 private:
  engine::Coroutine cShowInventory();
  void CheckShowInventory();
  void SetCraftButton(bool on);
  ArmorySlot* NewTile();

  std::vector<engine::Ref<ArmorySlot>> pool_;  // every tile made, reused by the rebuilds
  engine::CoroutineHandle rebuild_{};
  bool rebuilding_ = false;
  bool forging_ = false;  // a forge is being applied: a second tap waits for the next refresh
};

}  // namespace game
