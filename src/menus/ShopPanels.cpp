// The shop panel and the offer packs, wired as an editor would have saved them. Coordinates
// are virtual pixels of the 1080-high UI screen, origin at the centre; the window is 1440
// wide so it fits the narrowest (4:3) screen.
#include "menus/ShopPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmorySlot.h"
#include "menus/PackPanelUI.h"
#include "menus/PurchaseItem.h"
#include "menus/PurchasePanelUI.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "profile/Equipment.h"
#include "services/IapCatalogue.h"

namespace game {

using namespace engine;

// The function-local static is built on the first call and lives until the program ends, so the
// returned reference stays valid. BuildPacks makes five cards, Pack0 to Pack4, so the list should
// keep five entries, cheapest first: the "Popular" and "Best value" ribbons are given by position.
const std::vector<std::string>& DefaultCoinPurchase() {
  static const std::vector<std::string> packs = {"20:1000:gold_pack_1000", "90:5000:gold_pack_5000",
                                                 "170:10000:gold_pack_10000", "400:25000:gold_pack_25000",
                                                 "750:50000:gold_pack_50000"};
  return packs;
}

// Same shape as the gold list, but the first field is store money and the last is the id of a
// store product. An id changed here alone would no longer name that product.
const std::vector<std::string>& DefaultDiamondPurchase() {
  static const std::vector<std::string> packs = {
      "0.99:20:qivo_quorvel_diamond_099", "4.99:125:qivo_quorvel_diamond_499", "9.99:300:qivo_quorvel_diamond_999",
      "19.99:700:qivo_quorvel_diamond_1999", "39.99:1600:qivo_quorvel_diamond_3999"};
  return packs;
}

namespace {

// The tab row and the close button are placed from these two values. The cards inside use fixed
// offsets, so a narrower window needs those changed too; the widest row reaches 673 either side of
// the centre, against a half width of 710.
constexpr float kWindowWidth = 1420, kWindowHeight = 800;
constexpr float kContentY = -70;  // centre of the tab contents, under the tab row

// ---- shop panel ----

void BuildTabs(GameObject& window, PurchasePanelUI& ui) {
  GameObject* tabs = UIFactory::Group(window, "Tabs", {0, kWindowHeight / 2 - 150});
  // Each row carries the address of the Ref in the panel that receives the tab's sprite, so one
  // loop both builds the button and wires the field.
  struct Tab {
    const char* name;
    const char* caption;
    const char* icon;
    Ref<UISprite>* sprite;
  } list[] = {{"Chest", "Chests", "chest_rare", &ui.sprChest},
              {"Coin", "Gold", "Icon_Gold", &ui.sprCoin},
              {"Diamond", "Diamonds", "Icon_Ctystal", &ui.sprDiamond},
              {"Free", "Free", "Button_Video", &ui.sprFree}};
  Ref<PurchasePanelUI> self(&ui);
  for (int i = 0; i < 4; ++i) {
    // The row's index is the number handed to SetPanel, so reordering the list changes what each
    // tab opens. The offsets (i - 1.5) * 335 give -502.5, -167.5, 167.5 and 502.5: four tabs
    // centred on the window with 15 between them.
    auto parts = ShopStyle::Button(
        *tabs, list[i].name, "ui_shop_tab_unselect", {320, 104}, {(static_cast<float>(i) - 1.5f) * 335, 0},
        list[i].caption,
        [self, i] {
          if (self) self->SetPanel(i);
        },
        4, list[i].icon, 58);
    parts.button->pressedScale = 0.96f;
    *list[i].sprite = parts.sprite;
  }
}

// One row per chest. The member function pointers say what the two buttons call, and the Ref
// pointers say which panel fields receive the widgets, so the three cards share one loop body.
struct ChestColumn {
  const char* name;
  const char* title;
  const char* art;
  int price;
  const char* currency;
  void (PurchasePanelUI::*buy)();
  void (PurchasePanelUI::*free)();
  Ref<UILabel>* time;
  Ref<GameObject>* buyButton;
  Ref<GameObject>* freeButton;
};

void BuildChests(GameObject& window, PurchasePanelUI& ui) {
  GameObject* group = UIFactory::Group(window, "Chests", {0, kContentY});
  // SetPanel is called at the end of BuildPurchasePanel, so each tab's group must already be
  // stored in the panel by then.
  ui.GroupChest = group;
  const ChestColumn columns[] = {
      {"Common", "Common Chest", "chest_common", PurchasePanelUI::kCommonChestGold, "Icon_Gold",
       &PurchasePanelUI::BuyCommonChest, &PurchasePanelUI::FreeOpenCommonChest, &ui.lbCommonTime, &ui.btnCommonBuy,
       &ui.btnCommonFree},
      {"Rare", "Rare Chest", "chest_rare", PurchasePanelUI::kRareChestDiamonds, "Icon_Ctystal",
       &PurchasePanelUI::BuyRareChest, &PurchasePanelUI::FreeOpenRareChest, &ui.lbRareTime, &ui.btnRareBuy,
       &ui.btnRareFree},
      {"Epic", "Epic Chest", "chest_epic", PurchasePanelUI::kEpicChestDiamonds, "Icon_Ctystal",
       &PurchasePanelUI::BuyEpicChest, &PurchasePanelUI::FreeOpenEpicChest, &ui.lbEpicTime, &ui.btnEpicBuy,
       &ui.btnEpicFree},
  };
  Ref<PurchasePanelUI> self(&ui);
  for (int i = 0; i < 3; ++i) {
    const ChestColumn& c = columns[i];
    // Card centres fall at -450, 0 and 450; at 430 wide they leave gaps of 20.
    UISprite* card = UIFactory::Sprite(*group, c.name, "panel_dark", {430, 540}, {(i - 1) * 450.f, 0}, 2);
    card->type = UISprite::Type::Sliced;
    GameObject& go = card->gameObject();
    UIFactory::Sprite(go, "Glow", "ui_glow", {380, 380}, {0, 80}, 3)
        ->SetColor(i == 0   ? Color{0.7f, 0.85f, 1, 0.5f}
                   : i == 1 ? Color{0.35f, 0.7f, 1, 0.6f}
                            : Color{0.8f, 0.45f, 1, 0.6f});
    UIFactory::Sprite(go, "Chest", c.art, {250, 228}, {0, 90}, 4);
    ShopStyle::Title(go, "Name", c.title, 44, {0, 232}, 5, ShopStyle::kGold);
    UILabel* time = ShopStyle::Text(go, "Time", "", ShopStyle::kSmallSize, {0, -68}, 5, 400);
    *c.time = time;
    // Copied out of the row because the click handlers outlive this function, while the columns
    // array and the reference c do not.
    auto buy = c.buy;
    auto free = c.free;
    // The price text comes from the same PurchasePanelUI constants as the table, so a changed
    // chest price needs no edit here.
    auto buyParts = ShopStyle::Button(
        go, "Buy", "Button_Green", {330, 110}, {0, -170}, std::to_string(c.price),
        [self, buy] {
          if (self) (self.get()->*buy)();
        },
        6, c.currency, 64);
    *c.buyButton = &buyParts.sprite->gameObject();
    // Free sits exactly on top of Buy, with the same size, position and depth, so only one of the
    // two should be active at a time. Only the common chest's button carries the video icon.
    auto freeParts = ShopStyle::Button(
        go, "Free", "Button_Claim_Yellow", {330, 110}, {0, -170}, "Free",
        [self, free] {
          if (self) (self.get()->*free)();
        },
        6, i == 0 ? "Button_Video" : "", 64);
    *c.freeButton = &freeParts.sprite->gameObject();
    // Ready chests call for a tap.
    auto* pulse = freeParts.sprite->gameObject().AddComponent<TweenScale>();
    // The button swells from 330 to about 353 wide, which still fits inside the 430 card.
    pulse->from = {1, 1, 1};
    pulse->to = {1.07f, 1.07f, 1};
    pulse->duration = 0.6f;
    pulse->style = UITweener::Style::PingPong;
    pulse->method = UITweener::Method::EaseInOut;
    pulse->PlayForward();
    // Hidden from the start, so a new card shows its Buy button. Whoever shows Free must hide Buy.
    freeParts.sprite->gameObject().SetActive(false);
  }
}

// Builds either currency's tab; the flag picks the group, the item list, the colours and the
// icons. Amount, price and pack art are left blank or at "0" here, and the PurchaseItem keeps the
// widgets so that they can be filled in.
void BuildPacks(GameObject& window, PurchasePanelUI& ui, ShopUI& shop, bool diamonds) {
  GameObject* group = UIFactory::Group(window, diamonds ? "Diamonds" : "Coins", {0, kContentY});
  (diamonds ? ui.GroupDiamond : ui.GroupCoin) = group;
  auto& items = diamonds ? ui.diamondItems : ui.coinItems;
  for (int k = 0; k < 5; ++k) {
    // Offsets (k - 2) * 272 run from -544 to 544; cards 258 wide leave gaps of 14.
    UISprite* card =
        UIFactory::Sprite(*group, "Pack" + std::to_string(k), "panel_dark", {258, 500}, {(k - 2) * 272.f, 0}, 2);
    card->type = UISprite::Type::Sliced;
    GameObject& go = card->gameObject();
    auto* item = go.AddComponent<PurchaseItem>();
    item->controller = &shop;
    UIFactory::Sprite(go, "Glow", "ui_glow", {300, 300}, {0, 40}, 3)
        ->SetColor(diamonds ? Color{0.45f, 0.8f, 1, 0.45f} : Color{1, 0.85f, 0.35f, 0.45f});
    item->sprCoin = UIFactory::Sprite(go, "Icon", "", {200, 200}, {0, 0}, 4);
    UIFactory::Sprite(go, "AmountIcon", diamonds ? "Icon_Ctystal" : "Icon_Gold", {48, 48}, {-98, 196}, 5);
    item->lbAmount = ShopStyle::Title(go, "Amount", "", 38, {20, 194}, 5, ShopStyle::kGold);
    Ref<PurchaseItem> self(item);
    // Gold packs show the diamond icon beside the price because they cost diamonds. Diamond packs
    // are priced in store money, so their button has no currency icon.
    auto buy = ShopStyle::Button(
        go, "Buy", "Button_Green", {226, 100}, {0, -190}, "0",
        [self] {
          if (self) self->ClickBuy();
        },
        6, diamonds ? "" : "Icon_Ctystal", 52);
    item->lbPrice = buy.label;
    // The ribbons go by position, not by any sum. They agree with the default lists, where the
    // rate rises with size: 20 diamonds buy 1000 gold, 50 each, while 750 buy 50000, about 67
    // each.
    if (k >= 3) {
      UISprite* tag = UIFactory::Sprite(go, "Tag", "ui_ribbon", {210, 58}, {0, 120}, 7);
      tag->type = UISprite::Type::Sliced;
      ShopStyle::Title(tag->gameObject(), "Text", k == 4 ? "Best value" : "Popular", 26, {0, 3}, 8);
    }
    // Appended in card order, so items[k] is the component on Pack k.
    items.emplace_back(item);
  }
}

void BuildFree(GameObject& window, PurchasePanelUI& ui) {
  GameObject* group = UIFactory::Group(window, "Free", {0, kContentY});
  ui.GroupFreeReward = group;
  Ref<PurchasePanelUI> self(&ui);
  // The first pass builds the gold card on the left, the second the diamond card on the right.
  for (int i = 0; i < 2; ++i) {
    const bool gold = i == 0;
    UISprite* card =
        UIFactory::Sprite(*group, gold ? "Gold" : "Diamond", "panel_dark", {520, 520}, {gold ? -300.f : 300.f, 0}, 2);
    card->type = UISprite::Type::Sliced;
    GameObject& go = card->gameObject();
    UIFactory::Sprite(go, "Glow", "ui_glow", {420, 420}, {0, 70}, 3)
        ->SetColor(gold ? Color{1, 0.85f, 0.35f, 0.5f} : Color{0.45f, 0.8f, 1, 0.5f});
    UIFactory::Sprite(go, "Icon", gold ? "ui_shop_icon_gold_pack_3" : "ui_shop_icon_diamon_pack_2", {210, 210}, {0, 80},
                      4);
    // The reward is literal text, not read from the code that grants it, so a change of the reward
    // has to be repeated here.
    ShopStyle::Title(go, "Amount", gold ? "+1200" : "+5", 60, {0, -60}, 5, ShopStyle::kGold);
    UILabel* left = ShopStyle::Text(go, "Left", "Today's left: 5", ShopStyle::kSmallSize, {0, -115}, 5);
    (gold ? ui.lbNumVideoCoin : ui.lbNumVideoDiamond) = left;
    ShopStyle::Button(
        go, "Watch", "Button_Claim_Yellow", {340, 110}, {0, -196}, "Watch",
        [self, gold] {
          if (!self) return;
          if (gold)
            self->WatchVideoGetCoin();
          else
            self->WathVideoGetDiamond();
        },
        6, "Button_Video", 64);
  }
}

// ---- offer packs ----

struct PackLayout {
  // The last field is a pointer to a ShopUI member: it names the slot in which BuildPack stores
  // the finished panel.
  const char* name;
  std::string_view sku;
  const char* title;
  const char* art;
  const char* blurb;
  Ref<PackPanelUI> ShopUI::*field;
};

// Sprite names are built from the template id: id 3 gives "char3" for an outfit, "bow3" for a bow
// and "3_item" for a jewel.
std::string ItemArt(IapItemKind kind, int id) {
  switch (kind) {
    case IapItemKind::Outfit: return "char" + std::to_string(id);
    case IapItemKind::Bow: return "bow" + std::to_string(id);
    case IapItemKind::Jewel: return std::to_string(id) + "_item";
  }
  // Reached only if kind holds a value outside the three cases; the tile then has no art name.
  return "";
}

// What the pack holds, as tiles: its items, then its currencies.
void BuildContents(GameObject& window, const IapProduct& product) {
  // The background has a default, so the currency tiles below can be written with art and text
  // alone.
  struct Tile {
    std::string art;
    std::string text;
    std::string background = "ui_armory_slot_gray";
  };
  std::vector<Tile> tiles;
  for (const IapItem& item : product.items) {
    // Any kind other than an outfit or a bow is treated as a jewel, so a new kind needs its own
    // branch here as well as in ItemArt.
    const ItemType type = item.kind == IapItemKind::Outfit ? ItemType::Outfit
                          : item.kind == IapItemKind::Bow  ? ItemType::Bow
                                                           : ItemType::Jewel;
    // The template may be missing. An absent template and a rank with an empty background name
    // both end up on the blue slot.
    const Equipment* t = ArmorySlot::TemplateOf({-1, type, item.templateId, 0});
    const char* bg = t ? ArmorySlot::RankBackground(t->Rank) : "";
    tiles.push_back({ItemArt(item.kind, item.templateId), "", *bg ? bg : "ui_armory_slot_blue"});
  }
  // Zero amounts add no tile, so the row shows only what the pack really holds.
  if (product.diamonds) tiles.push_back({"Icon_Ctystal", "+" + std::to_string(product.diamonds)});
  if (product.gold) tiles.push_back({"Icon_Gold", "+" + std::to_string(product.gold)});
  if (product.manaPotions) tiles.push_back({"Icon_ManaPotion", "+" + std::to_string(product.manaPotions)});
  if (product.adsOff) tiles.push_back({"Tick_Icon", "No ads"});
  GameObject* row = UIFactory::Group(window, "Contents", {0, 10});
  const float step = 196;
  // Centres the row whatever its length: five tiles start at -392 and end at 392, three run from
  // -196 to 196. Tiles are 176 wide, so the step leaves gaps of 20.
  const float x0 = -(static_cast<float>(tiles.size()) - 1) * step / 2;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const float x = x0 + static_cast<float>(i) * step;
    // Items were pushed before the currencies, so an index below the item count marks an item.
    // Items get larger, centred art; the others get smaller art raised by 14 to leave room for the
    // caption below.
    const bool item = i < product.items.size();
    UISprite* slot = UIFactory::Sprite(*row, "Tile" + std::to_string(i), tiles[i].background, {176, 176}, {x, 0}, 3);
    slot->type = UISprite::Type::Sliced;
    UIFactory::Sprite(slot->gameObject(), "Icon", tiles[i].art, item ? Vector2{150, 150} : Vector2{104, 104},
                      {0, item ? 0.f : 14.f}, 4);
    if (!tiles[i].text.empty())
      ShopStyle::Title(slot->gameObject(), "Amount", tiles[i].text, 32, {0, -58}, 5, ShopStyle::kGold);
  }
}

// Builds one offer panel complete but hidden, then stores it in its ShopUI field. The contents are
// read from the catalogue once, at build time.
void BuildPack(GameObject& parent, ShopUI& shop, const PackLayout& layout) {
  UIPanel* panel = UIFactory::Panel(parent, layout.name, kPackPanelDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<PackPanelUI>();
  ui->sku = std::string(layout.sku);
  ShopStyle::Dim(go, "Dim", 0);
  UISprite* window = ShopStyle::Window(go, "Window", layout.title, {1320, 740}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  UIFactory::Sprite(w, "Glow", "ui_glow", {900, 520}, {0, 60}, 2)->SetColor({1, 0.8f, 0.35f, 0.35f});
  UIFactory::Sprite(w, "Art", layout.art, {220, 200}, {-520, 230}, 3);
  ShopStyle::Text(w, "Blurb", layout.blurb, ShopStyle::kBodySize, {60, 250}, 3, 900);
  // A sku the catalogue does not know still yields a panel, only without the row of tiles.
  if (const IapProduct* product = IapCatalogue::Find(layout.sku)) BuildContents(w, *product);
  Ref<PackPanelUI> self(ui);
  auto buy = ShopStyle::Button(
      w, "Buy", "Button_Green", {380, 120}, {0, -190}, "Buy",
      [self] {
        if (self) self->BuyPack();
      },
      6);
  ui->lbPrice = buy.label;
  auto* pulse = buy.sprite->gameObject().AddComponent<TweenScale>();
  pulse->from = {1, 1, 1};
  pulse->to = {1.05f, 1.05f, 1};
  pulse->duration = 0.7f;
  pulse->style = UITweener::Style::PingPong;
  pulse->method = UITweener::Method::EaseInOut;
  pulse->PlayForward();
  // Starts empty and inactive; the panel keeps the label so that it can show a message later.
  UILabel* message = ShopStyle::Text(w, "Message", "", ShopStyle::kSmallSize, {0, -295}, 7, 1100, ShopStyle::kShort);
  message->gameObject().SetActive(false);
  ui->lbMessage = message;
  auto close = UIFactory::Button(
      w, "Close", "Button_Close", {104, 104}, {640, 350}, {},
      [self] {
        if (self) self->Close();
      },
      8);
  close.sprite->type = UISprite::Type::Simple;
  // The back action runs the same Close as the button, so both ways out behave alike.
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  // The fade covers the whole panel, dim included, while the pop scales only the window, so the
  // dim keeps its full size.
  ui->entrance.emplace_back(ShopStyle::FadeIn(go));
  ui->entrance.emplace_back(ShopStyle::PopIn(w));
  go.SetActive(false);
  // The member access binds before the .* operator, so this assigns to the ShopUI member that the
  // layout row points at.
  shop.*layout.field = ui;
}

}  // namespace

// Builds the panel from the outside in: component and pack lists first, then the window, the tabs
// and their contents, then the ways out. It is returned hidden, with the chest tab selected.
PurchasePanelUI* BuildPurchasePanel(GameObject& root, ShopUI& shop) {
  UIPanel* panel = UIFactory::Panel(root, "Shop", kShopPanelDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<PurchasePanelUI>();
  ui->controller = &shop;
  ui->coinPurchase = DefaultCoinPurchase();
  ui->diamondPurchase = DefaultDiamondPurchase();
  ShopStyle::Dim(go, "Dim", 0);
  UISprite* window = ShopStyle::Window(go, "Window", "Shop", {kWindowWidth, kWindowHeight}, {0, -58}, 1);
  GameObject& w = window->gameObject();
  BuildTabs(w, *ui);
  BuildChests(w, *ui);
  // The flag is false for the gold packs and true for the diamond packs.
  BuildPacks(w, *ui, shop, false);
  BuildPacks(w, *ui, shop, true);
  BuildFree(w, *ui);
  Ref<PurchasePanelUI> self(ui);
  auto close = UIFactory::Button(
      w, "Close", "Button_Close", {104, 104}, {kWindowWidth / 2 - 10, kWindowHeight / 2 - 10}, {},
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  close.sprite->type = UISprite::Type::Simple;
  UIBackHandler::Add(go, [self] {
    if (self) self->BackToMenu();
  });
  ui->entrance.emplace_back(ShopStyle::FadeIn(go));
  ui->entrance.emplace_back(ShopStyle::PopIn(w));
  // Must follow the builders above, which fill in the tab sprites and content groups. Selecting a
  // tab now gives the panel a definite one before it is first shown.
  ui->SetPanel(PurchasePanelUI::kTabChest);
  go.SetActive(false);
  return ui;
}

// Each row describes one offer; adding a pack takes a row here, a catalogue product for its sku
// and a Ref<PackPanelUI> member in ShopUI. The panels share one depth, so they are not layered for
// being open together.
void BuildPackPanels(GameObject& root, ShopUI& shop) {
  GameObject* packs = UIFactory::Group(root, "Packs");
  const PackLayout layouts[] = {
      {"StarterPack", IapCatalogue::kStarterPack, "Starter Pack", "chest_epic",
       "Everything a new archer needs: a rare outfit, bow and jewel, with diamonds and gold. No more ads!",
       &ShopUI::starterPack},
      {"FirstTimePack", IapCatalogue::kFirstTimePack, "First-Time Offer", "Icon_Ctystal",
       "A one-time welcome: diamonds, a heap of gold and mana potions for the hardest fights.",
       &ShopUI::firstTimePurchase},
      {"XmasPack", IapCatalogue::kChristmasPack, "Christmas Pack", "chest_rare",
       "Two festive outfits and two bows, only for the holidays, with diamonds.", &ShopUI::xmasPack},
      {"AngelVsDemonPack", IapCatalogue::kAngelVsDemonPack, "Angel vs Demon", "bow0",
       "Choose your side: the angel and demon outfits with their bows, 100 diamonds and no more ads.",
       &ShopUI::avsdPack},
  };
  // The table can be local because BuildPack copies the sku and its handlers capture only the
  // panel's Ref, not the row.
  for (const PackLayout& l : layouts) BuildPack(*packs, shop, l);
}

}  // namespace game
