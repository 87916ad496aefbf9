/*
 * Builds item tiles, fills them from inventory items and forwards taps to the armory. Create makes
 * the object tree once, and SetItem can then be called repeatedly to show another item in the same
 * tile. The template found by TemplateOf supplies the rank, which drives both the background and
 * the stars. A tap looks the item up again by its unique id before the owner sees it, so the
 * stored copy serves for display and identity.
 */
#include "menus/ArmorySlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/ArmoryUI.h"
#include "menus/MenuStyle.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStarSize = 34;

// Sizes are the natural 80 times the scale: 1.65 gives 132 and 2 gives 160, both inside the 200
// tile.
void ShowIcon(UISprite* icon, const std::string& sprite, float scale) {
  if (!icon) return;
  icon->SetSpriteName(sprite);
  icon->SetSize(ArmorySlot::kIconNatural * scale, ArmorySlot::kIconNatural * scale);
  icon->gameObject().SetActive(true);
}

void Hide(const Ref<UISprite>& s) {
  if (s) s->gameObject().SetActive(false);
}
}  // namespace

const char* ArmorySlot::RankBackground(int rank) {
  switch (rank) {
    case 1: return "ui_armory_slot_gray";
    case 2: return "ui_armory_slot_green";
    case 3: return "ui_armory_slot_blue";
    case 4: return "ui_slot_purple";
    case 5: return "ui_armory_slot_yellow";
    default: return "";
  }
}

std::string ArmorySlot::IconSprite(ItemType type, int templateId) {
  switch (type) {
    case ItemType::Outfit: return "char" + std::to_string(templateId);
    case ItemType::Bow: return "bow" + std::to_string(templateId);
    case ItemType::Jewel: return std::to_string(templateId) + "_item";
    default: return {};
  }
}

// The pointer is borrowed from GameData and must not be deleted by the caller. Null also covers
// the time when there is no GameData instance.
const Equipment* ArmorySlot::TemplateOf(const InventoryItem& it) {
  const GameData* data = GameData::instance();
  if (!data) return nullptr;
  switch (it.type) {
    case ItemType::Outfit: return data->GetStickmanPrefab(it.itemID, true);
    case ItemType::Bow: return data->GetBowPrefab(it.itemID);
    case ItemType::Jewel: return data->GetJewelPrefab(it.itemID);
    default: return nullptr;
  }
}

bool ArmorySlot::SetItem(const InventoryItem& ii, ArmoryUI* owner) {
  // Tiles are reused, so a tint left by an earlier selection must not carry over to the new item.
  // ArmoryUI puts the tint back through CheckShowInventory where it is still due.
  SetUncheckedOnCraft();
  item = ii;
  armory = owner;
  if (!IsEquipmentType(ii.type)) return false;
  equimentData = TemplateOf(ii);
  // The previous item may have been of another type. All three icons are hidden first, and without
  // a template they stay hidden.
  Hide(sprIconBow);
  Hide(sprIconChar);
  Hide(sprIconJewel);
  const std::string sprite = IconSprite(ii.type, ii.itemID);
  if (equimentData) {
    switch (ii.type) {
      case ItemType::Outfit: ShowIcon(sprIconChar.get(), sprite, 1.65f); break;
      case ItemType::Jewel: ShowIcon(sprIconJewel.get(), sprite, 1.65f); break;
      default: ShowIcon(sprIconBow.get(), sprite, 2.f); break;
    }
  }
  // Rank 0 stands for a missing template: RankBackground answers "" and no star index is below 0.
  // With rank 2, stars 0 and 1 are lit.
  const int rank = equimentData ? equimentData->Rank : 0;
  if (sprBG) sprBG->SetSpriteName(RankBackground(rank));
  for (std::size_t i = 0; i < starObject.size(); ++i)
    if (GameObject* s = starObject[i].get()) s->SetActive(static_cast<int>(i) < rank);
  if (gridStar) gridStar->Reposition();
  if (lbLevel) lbLevel->SetText("Level " + std::to_string(ii.level + 1));
  return equimentData != nullptr;
}

std::optional<InventoryItem> ArmorySlot::CurrentItem() const {
  return InventorySystem::GetInventoryItemByID(item.uniqueID);
}

// The owner gets the item as read now, so an upgrade made since the tile was filled is included.
// The template is looked up from that same fresh item, which keeps the two consistent.
void ArmorySlot::ClickItem() {
  ArmoryUI* owner = armory.get();
  if (!owner) return;
  std::optional<InventoryItem> now = CurrentItem();
  if (!now) return;  // consumed or removed since the tile was filled
  const Equipment* tmpl = TemplateOf(*now);
  if (!tmpl) return;
  owner->ShowItemData(*now, tmpl);
}

// The flag and the colour change together, so checkedOnCraft answers correctly even on a tile
// without a background sprite.
void ArmorySlot::SetCheckedOnCraft() {
  checked_ = true;
  if (sprBG) sprBG->SetColor({0.6f, 0.6f, 0.6f, 0.5f});
}

void ArmorySlot::SetUncheckedOnCraft() {
  checked_ = false;
  if (sprBG) sprBG->SetColor(Color::white());
}

// The background's object carries the tile, the button and the touch area; the other sprites are
// its children. Icons draw at depth + 1, stars and level label at depth + 2, so both stay above
// the icon.
ArmorySlot* ArmorySlot::Create(GameObject& parent, std::string name, int depth) {
  UISprite* bg =
      UIFactory::Sprite(parent, std::move(name), "ui_armory_slot_gray", {kTileSize, kTileSize}, {0, 0}, depth);
  bg->type = UISprite::Type::Sliced;
  GameObject& go = bg->gameObject();
  auto* tile = go.AddComponent<ArmorySlot>();
  tile->sprBG = bg;
  auto* button = go.AddComponent<UIButton>();
  if (UITouchArea* area = button->touchArea()) area->SetArea({0, 0}, {kTouchSize, kTouchSize});
  // The handler holds a Ref instead of the raw pointer, so a tap that arrives after the tile is
  // destroyed does nothing.
  Ref<ArmorySlot> self(tile);
  button->onClick.Subscribe([self] {
    if (self) self->ClickItem();
  });
  tile->button = button;

  // Icons start hidden with a provisional sprite; SetItem names the real one and shows the icon
  // that fits the type.
  auto icon = [&](const char* childName, const char* sprite) {
    UISprite* s = UIFactory::Sprite(go, childName, sprite, {kIconNatural, kIconNatural}, {0, 6}, depth + 1);
    s->gameObject().SetActive(false);
    return s;
  };
  tile->sprIconBow = icon("IconBow", "bow0");
  tile->sprIconChar = icon("IconChar", "char0");
  tile->sprIconJewel = icon("IconJewel", "0_item");

  // Cells are 30 wide for stars of 34, so neighbours overlap by 4. The row sits at y = -100 + 24 =
  // -76, near the foot of the tile.
  UIGrid* stars = UIFactory::Grid(go, "Stars", kStarSize - 4, kStarSize, 0, {0, -kTileSize * 0.5f + 24});
  stars->pivot = UIPivot::Center;
  tile->gridStar = stars;
  // Five stars match the highest rank with a background. Their order in starObject matters, since
  // SetItem lights them by index.
  for (int i = 0; i < 5; ++i) {
    UISprite* star = UIFactory::Sprite(stars->gameObject(), "Star" + std::to_string(i), "ui_campain_box_star_yellow",
                                       {kStarSize, kStarSize}, {0, 0}, depth + 2);
    tile->starObject.emplace_back(&star->gameObject());
  }
  UILabel* level =
      MenuStyle::Title(go, "Level", "Level 1", MenuStyle::kSmallSize - 4, {0, kTileSize * 0.5f - 26}, depth + 2);
  // A long level text shrinks to fit one line of 180 instead of running over the tile's edge.
  level->SetOverflow(UILabel::Overflow::ShrinkContent);
  level->SetMaxLineCount(1);
  level->SetSize(kTileSize - 20, 36);
  tile->lbLevel = level;
  return tile;
}

}  // namespace game
