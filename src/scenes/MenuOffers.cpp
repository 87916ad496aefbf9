// The deal of the day overlay and the offers' wiring, as an editor would have saved them.
// Virtual pixels of the 1080-high UI screen, origin at the centre.
#include "scenes/MenuOffers.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmorySlot.h"
#include "menus/OfferColumn.h"
#include "menus/OutMenuUI.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "menus/TodayDealUI.h"

namespace game {

using namespace engine;

namespace {

constexpr int kDealDepth = 150;  // over the menu's panels, under the shop layer

// The preview's layers stack by depth: glow 2, podium shadow 3, figure view 4. The view sits on
// the Dummy object itself, and that same object goes to ui.dummy, so the panel reaches both
// through one reference.
void BuildDealPreview(GameObject& w, TodayDealUI& ui) {
  GameObject* stage = UIFactory::Group(w, "Stage", {-330, -10});
  UIFactory::Sprite(*stage, "Light", "ui_glow", {560, 620}, {0, 40}, 2)->SetAlpha(0.6f);
  UISprite* podium = UIFactory::Sprite(*stage, "Podium", "softdot", {360, 80}, {0, -250}, 3);
  podium->SetColor({0, 0, 0, 0.45f});
  GameObject* dummy = UIFactory::Group(*stage, "Dummy", {0, 40});
  // The figure draws above the window and its light.
  auto* view = dummy->AddComponent<UIRendererView>();
  view->depth = 4;
  view->SetSize(400, 640);
  ui.dummy = dummy;
}

// Makes the two tiles in one loop: names and fields are parallel arrays, so index 0 must stay the
// outfit in both and index 1 the bow. A swapped entry would put the bow's slot in the outfit's
// field.
void BuildDealTiles(GameObject& w, TodayDealUI& ui) {
  const char* names[] = {"OutfitSlot", "BowSlot"};
  Ref<ArmorySlot>* fields[] = {&ui.outfitSlot, &ui.bowSlot};
  for (int i = 0; i < 2; ++i) {
    // x is 160 for the outfit and 160 + 250 = 410 for the bow. Their midpoint, 285, is the centre
    // line that the plus sign, countdown, price and buttons share, so moving the tiles means
    // moving those too.
    GameObject* holder = UIFactory::Group(w, std::string(names[i]) + "Holder", {160.f + i * 250.f, 150});
    ArmorySlot* slot = ArmorySlot::Create(*holder, names[i], 6);
    *fields[i] = slot;
  }
  UIFactory::Sprite(w, "Plus", "Icon_Plus", {64, 64}, {285, 150}, 9);
}

// Fills the panel's price, countdown, button and burst fields. Buy and Done are two groups at the
// same spot, to be shown one at a time.
void BuildDealBuy(GameObject& w, TodayDealUI& ui) {
  ui.lbBuy = ShopStyle::Text(w, "Countdown", "", ShopStyle::kSmallSize, {285, -20}, 6, 620);
  GameObject* price = UIFactory::Group(w, "Price", {285, -95});
  UIFactory::Sprite(*price, "Icon", "Icon_Gold", {76, 76}, {-110, 0}, 6);
  ui.lbPrice = ShopStyle::Title(*price, "Value", "0", 60, {40, 0}, 6, ShopStyle::kGold);

  // The click handler holds a Ref and tests it before the call, instead of keeping a bare pointer
  // to the panel.
  Ref<TodayDealUI> self(&ui);
  GameObject* buy = UIFactory::Group(w, "Buy", {285, -225});
  ui.groupBuy = buy;
  auto parts = ShopStyle::Button(
      *buy, "Button", "Button_Green", {380, 120}, {0, 0}, "Buy now",
      [self] {
        if (self) self->BuyDeal();
      },
      6);
  ui.sprBuy = parts.sprite;
  ui.buyButton = parts.button;

  GameObject* done = UIFactory::Group(w, "Done", {285, -225});
  ui.groupDone = done;
  UIFactory::Sprite(*done, "Tick", "Tick_Icon", {110, 110}, {-150, 0}, 6);
  ShopStyle::Title(*done, "Text", "Purchased!", 56, {40, 0}, 6, ShopStyle::kGold);
  // Hidden from the start, since it would otherwise lie over the Buy button.
  done->SetActive(false);

  // The purchase's burst: a flash of light over the tiles.
  UISprite* flash = UIFactory::Sprite(w, "Effect", "ui_glow", {900, 600}, {285, 120}, 12);
  flash->SetColor({1, 0.92f, 0.55f, 1});
  // The burst fades from full light to nothing over 0.8 seconds. It is left disabled here and
  // handed over as ui.eff for the panel to start.
  auto* fade = flash->gameObject().AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.8f;
  fade->method = UITweener::Method::EaseOut;
  fade->SetEnabled(false);
  // Must follow SetColor, whose alpha of 1 would leave the glow showing over the tiles before any
  // purchase.
  flash->SetAlpha(0);
  ui.eff = fade;
}

}  // namespace

// Creates the component first because the three helpers write their widgets into its fields, and
// hides the whole overlay last. The component lives on the object it shows and hides, so callers
// reach it by pointer while it is inactive.
TodayDealUI* BuildTodayDeal(GameObject& overlays) {
  UIPanel* panel = UIFactory::Panel(overlays, "TodayDeal", kDealDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<TodayDealUI>();
  ui->panelToShow = &go;
  ShopStyle::Dim(go, "Dim", 0);
  UISprite* window = ShopStyle::Window(go, "Window", "Deal of the Day", {1360, 760}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  ShopStyle::Text(w, "Pitch", "Today only: this outfit and bow together!", ShopStyle::kSmallSize, {285, 275}, 5, 640);
  BuildDealPreview(w, *ui);
  BuildDealTiles(w, *ui);
  BuildDealBuy(w, *ui);
  Ref<TodayDealUI> self(ui);
  auto close = UIFactory::Button(
      w, "Close", "Button_Close", {104, 104}, {660, 360}, {},
      [self] {
        if (self) self->Close();
      },
      14);
  close.sprite->type = UISprite::Type::Simple;
  // The back key takes the same path as the close button.
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  ShopStyle::FadeIn(go)->PlayForward();
  go.SetActive(false);
  return ui;
}

// Needs the main menu already built: it reads the menu's deal badge and looks up the offer column
// and its slots by name.
TodayDealUI* BuildMenuOffers(GameObject& overlays, GameObject& mainMenu, OutMenuUI& menu) {
  TodayDealUI* deal = BuildTodayDeal(overlays);
  // The badge was made with the TodayDeal button; the panel gets a reference to that same object.
  deal->DailyDealAlert = menu.DailyDealAlert;
  Ref<TodayDealUI> d(deal);
  menu.offers.showDealPanel = [d] {
    if (d) d->ShowDealPanel();
  };
  menu.offers.checkToLoadNewDeal = [d] {
    if (d) d->CheckToLoadNewDeal();
  };
  menu.offers.isDealPurchased = [] { return TodayDealUI::IsDealPurchased(); };
  // Turns a ShopUI method into a menu callback. The shop is looked up at each click, not captured,
  // so a click without a shop layer does nothing.
  auto pack = [](void (ShopUI::*open)()) {
    return [open] {
      if (ShopUI* shop = ShopUI::instance()) (shop->*open)();
    };
  };
  menu.offers.firstTimePack = pack(&ShopUI::OpenFirstTimePurchase);
  menu.offers.starterPack = pack(&ShopUI::OpenStarterPack);
  menu.offers.christmasPack = pack(&ShopUI::OpenXmas);
  menu.offers.angelVsDemonPack = pack(&ShopUI::OpenAngelVsDemon);
  // The offer column has its screens now. The packs stack down the left edge above the mode
  // buttons; the two daily offers (the deal, today's try) stand on the right, under the
  // currency bar.
  if (GameObject* column = mainMenu.FindChild("Offers")) {
    column->SetActive(true);
    auto* packs = column->AddComponent<OfferColumn>();
    packs->top = 340;
    packs->step = 150;
    // At this scale a 130 pixel offer button shows at about 110.
    column->transform().SetLocalScale({0.85f, 0.85f, 1});
    // A sibling of the column, not a child, so it can have its own anchor on the right edge, 120
    // pixels in.
    GameObject* daily = UIFactory::Group(mainMenu, "DailyOffers");
    auto* anchor = daily->AddComponent<UIAnchor>();
    anchor->side = UIAnchor::Side::Right;
    anchor->offset = {-120, 60};
    daily->transform().SetLocalScale({0.85f, 0.85f, 1});
    auto* right = daily->AddComponent<OfferColumn>();
    right->top = 340;
    right->step = 150;
    // The slot is moved, not rebuilt, so the click handler, highlight and badge already tied to it
    // keep working.
    if (GameObject* slot = column->FindChild("TodayDeal")) slot->transform().SetParent(&daily->transform(), false);
    GameObject* tryFree = column->FindChild("TodayTry");
    // The slot is looked for in the column first, then under its own holder; if neither has it,
    // the right side simply goes without.
    if (!tryFree) tryFree = mainMenu.FindChild("TodayTryHolder/TodayTry");
    if (tryFree) tryFree->transform().SetParent(&daily->transform(), false);
  }
  return deal;
}

}  // namespace game
