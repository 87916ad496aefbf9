/*
 * Shows one chest reward as a tile with icon, name, stars and a background coloured by rank, and
 * animates its entrance. Create builds the whole tile once with its icons hidden and its tweens
 * stopped; SetItem then fills it and may be called again for another reward. Run starts the
 * entrance and takes the tile's current position as the end of the flight, so the tile must be
 * filled and placed first. The icon logic works on a RewardIconParts, so it does not depend on the
 * tile class.
 */
#include "menus/ChestRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ShopStyle.h"
#include "profile/GameData.h"

namespace game {

using namespace engine;

namespace {
// Item art is drawn 128 pixels square with some margin; outfits and jewels fill about 70% of
// the tile and bows a little more, since a bow's picture is mostly thin lines.
constexpr float kItemIcon = 122;
constexpr float kBowIcon = 146;
constexpr float kCurrencyIcon = 100;
constexpr float kStarSize = 30;

// Null for a currency and while there is no GameData; callers then treat the reward as having rank
// 0.
const Equipment* Template(const ChestReward& r) {
  GameData* data = GameData::instance();
  if (!data) return nullptr;
  switch (r.type) {
    case ItemType::Outfit: return data->GetStickmanPrefab(r.id, true);
    case ItemType::Bow: return data->GetBowPrefab(r.id);
    case ItemType::Jewel: return data->GetJewelPrefab(r.id);
    default: return nullptr;
  }
}
}  // namespace

// The id is part of the sprite name: for id 3 an outfit gives "char3", a bow "bow3" and a jewel
// "3_item". A currency gives an empty name, as its icon keeps the sprite set in Create.
std::string RewardIconSprite(const ChestReward& r) {
  switch (r.type) {
    case ItemType::Outfit: return "char" + std::to_string(r.id);
    case ItemType::Bow: return "bow" + std::to_string(r.id);
    case ItemType::Jewel: return std::to_string(r.id) + "_item";
    default: return {};
  }
}

// Hides all the icons before showing one, because a reused tile may still show its last reward.
// Returns the template so that the caller can pick a background by rank without looking it up
// again.
const Equipment* ShowRewardIcons(const RewardIconParts& p, const ChestReward& r) {
  for (UISprite* icon : p.icons)
    if (icon) icon->gameObject().SetActive(false);
  auto show = [](UISprite* icon, float size) {
    if (!icon) return;
    icon->gameObject().SetActive(true);
    icon->SetSize(size, size);
  };
  const Equipment* tmpl = nullptr;
  std::string name;
  switch (r.type) {
    case ItemType::Gold:
    case ItemType::Diamond:
    case ItemType::ManaPotion:
      // Currency icons take places 3 to 5 in ItemType order, so Gold, Diamond and ManaPotion must
      // keep the values 0, 1 and 2 to match the order in Parts.
      show(p.icons[3 + static_cast<int>(r.type)], kCurrencyIcon);
      name = "+" + std::to_string(r.amount);
      break;
    case ItemType::Outfit:
    case ItemType::Bow:
    case ItemType::Jewel: {
      // These places are the ones Parts fills: bow 0, outfit 1, jewel 2.
      int slot = r.type == ItemType::Bow ? 0 : r.type == ItemType::Outfit ? 1 : 2;
      if (UISprite* icon = p.icons[slot]) {
        icon->SetSpriteName(RewardIconSprite(r));
        show(icon, r.type == ItemType::Bow ? kBowIcon : kItemIcon);
      }
      tmpl = Template(r);
      // An item without a template still shows its icon, with an empty name and no stars.
      if (tmpl) name = tmpl->EquipmentName;
      break;
    }
  }
  if (p.lbName) {
    p.lbName->SetText(name);
    p.lbName->SetColor(IsEquipmentType(r.type) ? ShopStyle::kCream : ShopStyle::kGold);
  }
  // Rank 3 switches on stars 0, 1 and 2 and switches off the rest; a currency has none.
  int stars = tmpl ? tmpl->Rank : 0;
  if (p.gridStar) p.gridStar->gameObject().SetActive(tmpl != nullptr);
  if (p.starObject)
    for (std::size_t i = 0; i < p.starObject->size(); ++i)
      if (GameObject* s = (*p.starObject)[i].get()) s->SetActive(static_cast<int>(i) < stars);
  // Comes after the stars are switched, so that the row is laid out for the new number of them.
  if (p.gridStar && tmpl) p.gridStar->Reposition();
  return tmpl;
}

// Ranks outside 2 to 5 share the gray tile, including the 0 that SetItem passes for a currency.
const char* ChestRewardItem::RankTile(int rank) {
  switch (rank) {
    case 2: return "ui_armory_slot_green";
    case 3: return "ui_armory_slot_blue";
    case 4: return "ui_slot_purple";
    case 5: return "ui_armory_slot_yellow";
    default: return "ui_armory_slot_gray";
  }
}

// The order of the icons is what ShowRewardIcons indexes by. The pointers are borrowed from this
// tile and starObject points at its own member, so the result must not outlive the tile.
RewardIconParts ChestRewardItem::Parts() const {
  RewardIconParts p;
  p.icons[0] = sprIconBow.get();
  p.icons[1] = sprIconChar.get();
  p.icons[2] = sprIconJewel.get();
  p.icons[3] = sprGold.get();
  p.icons[4] = sprDiamond.get();
  p.icons[5] = sprMana.get();
  p.gridStar = gridStar.get();
  p.starObject = &starObject;
  p.lbName = lbName.get();
  return p;
}

void ChestRewardItem::SetItem(const ChestReward& reward) {
  reward_ = reward;
  const Equipment* tmpl = ShowRewardIcons(Parts(), reward);
  if (sprBG) {
    sprBG->SetSpriteName(RankTile(tmpl ? tmpl->Rank : 0));
    // Undoes the half transparency that TickIt may have left.
    sprBG->SetColor(Color::white());
  }
  // A flight of an earlier reveal must not carry the tile off its new place.
  if (tpos) tpos->SetEnabled(false);
  // A pop stopped part way would leave the tile at some other scale, so full size is set by hand.
  if (tpop) {
    tpop->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
  }
  // Winds the fade back to its start at alpha 0 and stops it there, so the filled tile stays
  // unseen until Run.
  if (taph) {
    taph->PlayForward();
    taph->ResetToBeginning();
    taph->SetEnabled(false);
  }
}

void ChestRewardItem::Run(Vector3 start) {
  if (tpos) {
    tpos->SetEnabled(false);
    tpos->from = start;
    // The destination must be read before the tween is reset, because the reset moves the tile to
    // `start`.
    tpos->to = transform().localPosition();
    tpos->PlayForward();
    tpos->ResetToBeginning();
  }
  if (taph) {
    taph->PlayForward();
    taph->ResetToBeginning();
  }
  if (tpop) {
    tpop->PlayForward();
    tpop->ResetToBeginning();
  }
}

void ChestRewardItem::TickIt() {
  if (sprBG) sprBG->SetColor({1, 1, 1, 0.5f});
}

// The tile's object is created under `parent`, and the returned pointer does not own it. The
// background is drawn at `depth`, the icons and name tab at depth + 1, the stars and name at depth
// + 2, so a caller should leave three depths free.
ChestRewardItem* ChestRewardItem::Create(GameObject& parent, std::string name, int depth) {
  UISprite* bg =
      UIFactory::Sprite(parent, std::move(name), "ui_armory_slot_gray", {kTileSize, kTileSize}, {0, 0}, depth);
  bg->type = UISprite::Type::Sliced;
  GameObject& go = bg->gameObject();
  auto* tile = go.AddComponent<ChestRewardItem>();
  tile->sprBG = bg;

  // The sprite given here is only a first picture for the equipment icons, whose name
  // ShowRewardIcons replaces; for the currencies it is the final one.
  auto icon = [&](const char* childName, const char* sprite, float size) {
    UISprite* s = UIFactory::Sprite(go, childName, sprite, {size, size}, {0, 8}, depth + 1);
    s->gameObject().SetActive(false);
    return s;
  };
  tile->sprIconBow = icon("IconBow", "bow0", kBowIcon);
  tile->sprIconChar = icon("IconChar", "char0", kItemIcon);
  tile->sprIconJewel = icon("IconJewel", "0_item", kItemIcon);
  tile->sprGold = icon("Gold", "Icon_Gold", kCurrencyIcon);
  tile->sprDiamond = icon("Diamond", "Icon_Ctystal", kCurrencyIcon);
  tile->sprMana = icon("Mana", "Icon_ManaPotion", kCurrencyIcon);

  // Cells are 28 wide for stars of 30, so neighbours overlap by 2; the row sits 20 above the
  // tile's lower edge.
  UIGrid* stars = UIFactory::Grid(go, "Stars", kStarSize - 2, kStarSize, 0, {0, -kTileSize * 0.5f + 20});
  stars->pivot = UIPivot::Center;
  tile->gridStar = stars;
  // Five stars match the highest rank that has a tile of its own in RankTile.
  for (int i = 0; i < 5; ++i) {
    UISprite* star = UIFactory::Sprite(stars->gameObject(), "Star" + std::to_string(i), "ui_campain_box_star_yellow",
                                       {kStarSize, kStarSize}, {0, 0}, depth + 2);
    tile->starObject.emplace_back(&star->gameObject());
  }

  // The caption hangs from the tile's lower edge on a dark tab of its own, so it reads as the
  // tile's and stays legible over whatever lies behind (the dimmed screen under a reveal).
  const float captionY = -kTileSize * 0.5f - 18;
  UISprite* tab = UIFactory::Sprite(go, "NameTab", "panel_dark", {kTileSize + 36, 44}, {0, captionY}, depth + 1);
  tab->type = UISprite::Type::Sliced;
  tab->SetAlpha(0.9f);
  UILabel* label = ShopStyle::Title(go, "Name", "", ShopStyle::kSmallSize, {0, captionY}, depth + 2);
  // A long name shrinks to stay on one line. The label is 8 narrower than the tab, which leaves 4
  // free on each side.
  label->SetOverflow(UILabel::Overflow::ShrinkContent);
  label->SetMaxLineCount(1);
  label->SetSize(kTileSize + 28, 40);
  tile->lbName = label;

  // The flight gets its two ends in Run, since they depend on where the tile has been placed. All
  // three tweens start disabled, so a new tile does not animate by itself.
  auto* fly = go.AddComponent<TweenPosition>();
  fly->duration = 0.42f;
  fly->method = UITweener::Method::EaseOut;
  fly->SetEnabled(false);
  tile->tpos = fly;
  auto* fade = go.AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.25f;
  fade->SetEnabled(false);
  tile->taph = fade;
  auto* pop = go.AddComponent<TweenScale>();
  pop->from = {0.35f, 0.35f, 1};
  pop->to = {1, 1, 1};
  // The curve peaks at 1.12 after 0.75 of this time: at 0.375 seconds the scale is 0.35 + 0.65 *
  // 1.12 = 1.078, and it then settles to 1.
  pop->duration = 0.5f;
  // Grows on the way out, overshoots as it lands, settles.
  pop->animationCurve = AnimationCurve({{0, 0, 0, 1.2f}, {0.75f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  pop->SetEnabled(false);
  tile->tpop = pop;
  return tile;
}

}  // namespace game
