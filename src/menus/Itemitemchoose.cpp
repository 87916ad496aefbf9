/*
 * Builds the prize tile and fills it from a reward. Create stacks glow, background, icons and
 * stars by rising depth and keeps references to the parts. SetItem gathers those references and
 * leaves the choice of icon, stars and name to ShowRewardIcons, so it needs the parts Create made.
 */
#include "menus/Itemitemchoose.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ChestRewardItem.h"
#include "menus/ShopStyle.h"

namespace game {

using namespace engine;

void Itemitemchoose::SetItem(const ChestReward& reward) {
  // Icons are passed by position, 0 to 5: bow, character, jewel, gold, diamond, mana. Changing the
  // order here would show the wrong picture for a reward.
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
  ShowRewardIcons(p, reward);
}

Itemitemchoose* Itemitemchoose::Create(GameObject& parent, std::string name, int depth) {
  GameObject* go = UIFactory::Group(parent, std::move(name));
  auto* view = go->AddComponent<Itemitemchoose>();
  UISprite* glow = UIFactory::Sprite(*go, "Glow", "ui_glow", {320, 320}, {0, 0}, depth);
  glow->SetColor({1, 0.9f, 0.5f, 0.9f});
  UISprite* bg = UIFactory::Sprite(*go, "BG", "ui_armory_slot_yellow", {200, 200}, {0, 0}, depth + 1);
  bg->type = UISprite::Type::Sliced;
  view->sprBG = bg;
  // The six icons share one spot and start hidden, so nothing overlaps before SetItem is called.
  auto icon = [&](const char* childName, const char* sprite) {
    UISprite* s = UIFactory::Sprite(*go, childName, sprite, {120, 120}, {0, 10}, depth + 2);
    s->gameObject().SetActive(false);
    return s;
  };
  view->sprIconBow = icon("IconBow", "bow0");
  view->sprIconChar = icon("IconChar", "char0");
  view->sprIconJewel = icon("IconJewel", "0_item");
  view->sprGold = icon("Gold", "Icon_Gold");
  view->sprDiamond = icon("Diamond", "Icon_Ctystal");
  view->sprMana = icon("Mana", "Icon_ManaPotion");
  UIGrid* stars = UIFactory::Grid(*go, "Stars", 32, 34, 0, {0, -72});
  stars->pivot = UIPivot::Center;
  view->gridStar = stars;
  // The stars are created at the same point; placing them side by side is left to the grid.
  for (int i = 0; i < 5; ++i) {
    UISprite* star = UIFactory::Sprite(stars->gameObject(), "Star" + std::to_string(i), "ui_campain_box_star_yellow",
                                       {34, 34}, {0, 0}, depth + 3);
    view->starObject.emplace_back(&star->gameObject());
  }
  UILabel* label = ShopStyle::Title(*go, "Name", "", ShopStyle::kBodySize, {0, -140}, depth + 3, ShopStyle::kGold);
  // Together these keep a long name on one line, shrunk to fit the 420 x 50 box.
  label->SetOverflow(UILabel::Overflow::ShrinkContent);
  label->SetMaxLineCount(1);
  label->SetSize(420, 50);
  view->lbName = label;
  return view;
}

}  // namespace game
