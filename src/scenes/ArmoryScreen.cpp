// The armory screens as an editor would have saved them. Layout in virtual pixels (1080 high,
// origin at the screen centre); everything fits the 1440 width of a 4:3 screen.
#include "scenes/ArmoryScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "menus/CraftCongratsUI.h"
#include "menus/MenuStyle.h"
#include "menus/PanelAnimations.h"
#include "menus/PanelsController.h"
#include "profile/GameData.h"

namespace game {

using namespace engine;

namespace {

// 1400 wide leaves 20 on each side of a 1440 screen. With kWindowY the window spans 370 down to
// -470 vertically.
constexpr Vector2 kWindowSize{1400, 840};
constexpr float kWindowY = -50;
constexpr float kLeftX = -380;  // centre of the left half (loadout or forge)
constexpr float kGridX = 300;  // centre of the inventory
// Three columns of kCell take 672 of the 680 width, so a larger cell or another column needs a
// wider view. Around kGridX the view runs from -40 to 640, inside the window's right edge at 700.
constexpr Vector2 kGridView{680, 640};
constexpr float kCell = 224;
constexpr int kColumns = 3;

// With no GameData instance the click is silent, and the button's action still runs because the
// handlers call this separately.
void PlayClick() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
}

// Looks the title up by its path inside the window that MenuStyle::Window built. The result is
// null if that path or its label is not there, so the caller has to allow for an empty title.
UILabel* HeaderTitle(UISprite& window) {
  GameObject* t = window.gameObject().FindChild("Header/Title");
  return t ? t->GetComponent<UILabel>() : nullptr;
}

// One of the totals: icon, bar and number.
void TotalRow(GameObject& parent, const std::string& name, const char* icon, const char* fill, float y,
              Ref<UILabel>& label, Ref<UISprite>& bar) {
  // The label and bar go back through the reference parameters into the ArmoryUI fields, so one
  // routine serves both health and damage.
  GameObject* row = UIFactory::Group(parent, name, {0, y});
  UIFactory::Sprite(*row, "Icon", icon, {64, 64}, {-250, 0}, 6);
  // 12 wider and 12 higher than the fill, which leaves a rim of 6 on every side.
  auto* back = UIFactory::Sprite(*row, "Back", "bar_bg", {ArmoryUI::kBarWidth + 12, 44}, {0, 0}, 5);
  back->type = UISprite::Type::Sliced;
  auto* fillSprite =
      UIFactory::Sprite(*row, "Bar", fill, {ArmoryUI::kBarWidth, 32}, {-ArmoryUI::kBarWidth * 0.5f, 0}, 6);
  fillSprite->type = UISprite::Type::Sliced;
  // The left pivot goes with the x of minus half the bar width: the left end stays put and a
  // change of width moves only the right end.
  fillSprite->pivot = UIPivot::Left;
  bar = fillSprite;
  UILabel* number = MenuStyle::Title(*row, "Value", "0", MenuStyle::kSmallSize, {0, 2}, 8);
  label = number;
}

// Builds the loadout half: the figure, the three equipped slots and the two totals. It shares
// kLeftX with the forge, so only one of the two groups should be active at a time.
void BuildLoadoutView(Runtime& rt, GameObject& w, ArmoryUI& ui) {
  GameObject* stat = UIFactory::Group(w, "PlayerStat", {kLeftX, 0});
  ui.playerStat = stat;
  // The preview stands on a soft light, the three equipped pieces beside it.
  auto* glow = UIFactory::Sprite(*stat, "Light", "ui_glow", {520, 600}, {-80, 60}, 2);
  glow->SetAlpha(0.55f);
  GameObject* dummy = UIFactory::Group(*stat, "Dummy", {-90, 70});
  // The figure draws above the window and its light.
  auto* view = dummy->AddComponent<UIRendererView>();
  view->depth = 4;
  view->SetSize(400, 700);
  ui.dummy = dummy;
  (void)rt;
  const char* names[] = {"OutfitSlot", "BowSlot", "JewelSlot"};
  // Pairs with `names` by index, so both arrays must keep the same order; "OutfitSlot" fills
  // stickSlot.
  Ref<ArmorySlot>* fields[] = {&ui.stickSlot, &ui.bowSlot, &ui.jewelSlot};
  for (int i = 0; i < 3; ++i) {
    // The holders step down by 170: y is 250, 80 and -90. The scale is put on the holder, leaving
    // the slot's own transform as ArmorySlot::Create made it.
    GameObject* holder = UIFactory::Group(*stat, std::string(names[i]) + "Holder", {200, 250 - i * 170.f});
    holder->transform().SetLocalScale({0.72f, 0.72f, 1});
    ArmorySlot* slot = ArmorySlot::Create(*holder, names[i], 6);
    // Slots start hidden, so an empty loadout shows no blank piece before the UI fills it.
    slot->gameObject().SetActive(false);
    *fields[i] = slot;
  }
  TotalRow(*stat, "Health", "skill_heal", "bar_fill_health", -228, ui.lbHP, ui.sprHP);
  TotalRow(*stat, "Damage", "damageee", "bar_fill_progress", -290, ui.lbDMG, ui.sprDMG);
}

// Builds the forge half, in the same place as the loadout. Its inputs, chance, stars and button
// are handed to ArmoryUI, and the whole group starts hidden so that the screen opens on the
// loadout.
void BuildForgeView(GameObject& w, ArmoryUI& ui) {
  GameObject* craft = UIFactory::Group(w, "CraftItem", {kLeftX, 0});
  ui.craftItem = craft;
  auto* anvil = UIFactory::Sprite(*craft, "Forge", "panel_dark", {560, 300}, {0, 150}, 2);
  anvil->type = UISprite::Type::Sliced;
  MenuStyle::Text(*craft, "Hint", "Three items of one kind", MenuStyle::kSmallSize, {0, 330}, 4, MenuStyle::kMuted);
  for (int i = 0; i < 3; ++i) {
    // i - 1 centres the row: the inputs stand at x -180, 0 and 180, over the dark plate.
    GameObject* holder = UIFactory::Group(*craft, "Input" + std::to_string(i) + "Holder", {(i - 1) * 180.f, 150});
    holder->transform().SetLocalScale({0.8f, 0.8f, 1});
    ArmorySlot* slot = ArmorySlot::Create(*holder, "Input" + std::to_string(i), 6);
    slot->gameObject().SetActive(false);
    // Added in left-to-right order, so index i in CraftSlots is the i-th input on screen.
    ui.CraftSlots.emplace_back(slot);
  }
  UILabel* chance = MenuStyle::Title(*craft, "Chance", "", MenuStyle::kBodySize, {0, -40}, 6);
  ui.lbChance = chance;
  UIGrid* stars = UIFactory::Grid(*craft, "Stars", 52, 52, 0, {0, -110});
  stars->pivot = UIPivot::Center;
  ui.gridStarCraft = stars;
  // All five stars are made once and kept in starCraft; they get no position of their own because
  // the grid places them.
  for (int i = 0; i < 5; ++i) {
    UISprite* star = UIFactory::Sprite(stars->gameObject(), "Star" + std::to_string(i), "ui_campain_box_star_yellow",
                                       {50, 50}, {}, 6);
    ui.starCraft.emplace_back(&star->gameObject());
  }
  stars->gameObject().SetActive(false);
  // The handler holds a Ref rather than a raw pointer and tests it before use, since the button's
  // callback is stored beyond this function.
  Ref<ArmoryUI> self(&ui);
  auto forge = MenuStyle::Button(
      *craft, "CraftButton", "Button_Gray", {360, 120}, {0, -230}, "FORGE",
      [self] {
        if (!self) return;
        PlayClick();
        self->CraftNow();
      },
      6);
  ui.sprCraftButton = forge.sprite;
  ui.craftButton = forge.button;
  // Both sprites are named before the button is disabled, so the switch to the disabled state
  // already has its gray sprite. Green then appears when the button is enabled.
  forge.button->normalSprite = "Button_Green";
  forge.button->disabledSprite = "Button_Gray";
  forge.button->SetIsEnabled(false);
  craft->SetActive(false);
}

void BuildInventory(GameObject& w, ArmoryUI& ui) {
  auto* frame = UIFactory::Sprite(w, "InventoryFrame", "panel_dark", kGridView + Vector2{30, 30}, {kGridX, 0}, 2);
  frame->type = UISprite::Type::Sliced;
  // Panel depth 21 puts the list just over the armory's own 20 and under the item window at 30 and
  // the forge result at 35. Keep that order when adding panels.
  UIScrollView* view = UIFactory::ScrollView(w, "Inventory", kGridView, {kGridX, 0}, 21);
  view->momentumDamping = 6;
  // The position is half a cell in from the view's top left corner, plus a small margin: -340 +
  // 112 + 6 = -222 and 320 - 112 - 4 = 204. The third column then ends at 338, within the view's
  // edge at 340.
  UIGrid* grid = UIFactory::Grid(view->content()->gameObject(), "Grid", kCell, kCell, kColumns,
                                 {-kGridView.x * 0.5f + kCell * 0.5f + 6, kGridView.y * 0.5f - kCell * 0.5f - 4});
  ui.gridSlot = grid;
  ui.scrViewInventory = view;
}

// Builds the item window over the armory and wires it both ways: ArmoryUI gets statPanel, and the
// panel gets ArmoryUI as its controller. It starts hidden.
void BuildStatsPanel(GameObject& panel, ArmoryUI& ui) {
  GameObject& go = UIFactory::Panel(panel, "ItemStats", 30)->gameObject();
  auto* stats = go.AddComponent<ArmoryItemStatsUI>();
  ui.statPanel = stats;
  stats->controller = &ui;
  Ref<ArmoryItemStatsUI> self(stats);
  MenuStyle::Dim(go, "Dim", 0);
  UISprite* window = MenuStyle::Window(go, "Window", "ITEM", {1200, 760}, {0, -30}, 1);
  GameObject& w = window->gameObject();
  MenuStyle::PopIn(w, 0.3f, 0.7f);

  auto* bg = UIFactory::Sprite(w, "ItemBG", "ui_armory_slot_gray", {420, 420}, {-330, 40}, 3);
  bg->type = UISprite::Type::Sliced;
  stats->sprBG = bg;
  // The three icons share one spot on the slot background and start hidden. Only the one for the
  // shown item's kind should be active, or they would overlap; "char0" is just the sprite they are
  // created with.
  auto icon = [&](const char* name) {
    UISprite* s = UIFactory::Sprite(bg->gameObject(), name, "char0", {300, 300}, {0, 0}, 4);
    s->gameObject().SetActive(false);
    return s;
  };
  stats->sprIconChar = icon("IconChar");
  stats->sprIconBow = icon("IconBow");
  stats->sprIconJewel = icon("IconJewel");
  UIGrid* stars = UIFactory::Grid(w, "Stars", 54, 54, 0, {-330, -210});
  stars->pivot = UIPivot::Center;
  stats->gridStar = stars;
  for (int i = 0; i < 5; ++i)
    stats->starObject.emplace_back(&UIFactory::Sprite(stars->gameObject(), "Star" + std::to_string(i),
                                                      "ui_campain_box_star_yellow", {52, 52}, {}, 5)
                                        ->gameObject());
  // The upgrade's sparkle over the item.
  auto* sparkle = UIFactory::Sprite(w, "UpgradeEffect", "ui_glow", {520, 520}, {-330, 40}, 2);
  // The sparkle plays by being activated and hides itself when the tween finishes. The callback
  // holds the object by Ref and tests it, as the button handlers do.
  auto* flash = sparkle->gameObject().AddComponent<TweenScale>();
  flash->from = {0.6f, 0.6f, 1};
  flash->to = {1.2f, 1.2f, 1};
  flash->duration = 0.4f;
  sparkle->gameObject().SetActive(false);
  flash->onFinished.Add([g = Ref<GameObject>(&sparkle->gameObject())] {
    if (g) g->SetActive(false);
  });
  stats->upgradeEffect = &sparkle->gameObject();

  // Moves the pivot to the left edge, so the x given for a label is where its text begins rather
  // than its middle.
  auto left = [](UILabel* l) {
    l->pivot = UIPivot::Left;
    return l;
  };
  stats->lbName = left(MenuStyle::Title(w, "Name", "", MenuStyle::kHeaderSize, {-60, 250}, 4, MenuStyle::kGold));
  stats->lbName->alignment = UILabel::Alignment::Left;
  // A long name is shrunk to fit one line of 600 instead of wrapping onto the level below. From x
  // -60 it reaches 540, inside the window's half width of 600.
  stats->lbName->SetOverflow(UILabel::Overflow::ShrinkContent);
  stats->lbName->SetMaxLineCount(1);
  stats->lbName->SetSize(600, 70);
  stats->lbLevel = left(MenuStyle::Title(w, "Level", "", MenuStyle::kBodySize, {-60, 180}, 4));
  // Each row carries a pointer to the field its label belongs in, so a new stat needs only one
  // more entry here. The rows come out at y 105, 39 and -27.
  struct Row {
    const char* name;
    const char* icon;
    Ref<UILabel>* field;
  };
  const Row rows[] = {{"HP", "skill_heal", &stats->lbHP},
                      {"Mana", "potion_button", &stats->lbMana},
                      {"Damage", "damageee", &stats->lbDamage}};
  float y = 105;
  for (const Row& r : rows) {
    UIFactory::Sprite(w, std::string(r.name) + "Icon", r.icon, {54, 54}, {-30, y}, 4);
    *r.field = left(MenuStyle::Title(w, r.name, "", MenuStyle::kBodySize, {15, y}, 4, MenuStyle::kGreen));
    y -= 66;
  }
  UIGrid* effects = UIFactory::Grid(w, "Effects", 600, 46, 1, {-60, -95});
  effects->pivot = UIPivot::TopLeft;
  stats->gridlbEffects = effects;
  // The number of effect lines is fixed here at three; lbEffects holds them from top to bottom.
  for (int i = 0; i < 3; ++i) {
    UILabel* e = MenuStyle::Text(effects->gameObject(), "Effect" + std::to_string(i), "", MenuStyle::kSmallSize, {}, 4);
    e->pivot = UIPivot::Left;
    e->alignment = UILabel::Alignment::Left;
    e->SetOverflow(UILabel::Overflow::ShrinkContent);
    e->SetMaxLineCount(1);
    e->SetSize(600, 44);
    stats->lbEffects.emplace_back(e);
  }
  // The caption is empty because the button shows a gold icon and a price instead; both are
  // children of its sprite and so move with it.
  auto upgrade = MenuStyle::Button(
      w, "UpgradeButton", "Button_Orange", {330, 120}, {60, -290}, "",
      [self] {
        if (!self) return;
        self->Upgrade();
      },
      4);
  UIFactory::Sprite(upgrade.sprite->gameObject(), "Gold", "Icon_Gold", {60, 60}, {-110, 0}, 6);
  UILabel* price = MenuStyle::Title(upgrade.sprite->gameObject(), "Price", "0", MenuStyle::kButtonTextSize, {30, 4}, 6);
  price->SetOverflow(UILabel::Overflow::ShrinkContent);
  price->SetMaxLineCount(1);
  price->SetSize(200, 60);
  stats->lbPriceUpgrade = price;
  MenuStyle::Title(w, "UpgradeCaption", "Upgrade", MenuStyle::kSmallSize, {60, -205}, 4, MenuStyle::kCream);
  auto equip = MenuStyle::Button(
      w, "EquipButton", "Button_Green", {330, 120}, {420, -290}, "Equip",
      [self] {
        if (!self) return;
        self->Equip();
      },
      4);
  // The sprite, label and button are all kept, so the panel can change the look and wording as
  // well as the enabled state.
  stats->sprEquip = equip.sprite;
  stats->lbEquip = equip.label;
  stats->equipButton = equip.button;
  MenuStyle::Button(
      w, "CloseButton", "Button_Close", {110, 110}, {580, 360}, "",
      [self] {
        if (!self) return;
        PlayClick();
        self->Close();
      },
      8);
  // The back key closes only this window, as the close button does but without the click sound.
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  go.SetActive(false);
}

// Builds the screen shown after a forge: three consumed items, the result and a continue button.
// The tweens are only set up here and handed to CraftCongratsUI, which gets the parts it needs to
// run the sequence.
void BuildCraftResult(GameObject& panel, ArmoryUI& ui) {
  GameObject& go = UIFactory::Panel(panel, "CraftResult", 35)->gameObject();
  auto* result = go.AddComponent<CraftCongratsUI>();
  ui.craftCongratsUI = result;
  result->controller = &ui;
  Ref<CraftCongratsUI> self(result);
  MenuStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.06f, 0.85f});
  auto* rays = UIFactory::Sprite(go, "Rays", "ui_rays", {900, 900}, {0, 60}, 1);
  rays->SetAlpha(0.5f);
  // The pop scales this group, not the label inside it, so the label keeps the transform
  // MenuStyle::Title gave it.
  GameObject* titleGo = UIFactory::Group(go, "Title", {0, 380});
  MenuStyle::Title(*titleGo, "Text", "FORGED!", MenuStyle::kTitleSize, {0, 0}, 6, MenuStyle::kGold);
  auto* titlePop = titleGo->AddComponent<TweenScale>();
  titlePop->from = {0, 0, 1};
  titlePop->to = {1, 1, 1};
  titlePop->duration = 0.35f;
  titlePop->animationCurve = MenuStyle::PopCurve();
  result->title = titlePop;
  for (int i = 0; i < 3; ++i) {
    // The consumed items start at x -320, 0 and 320. The flight begins from the same `start` the
    // slot is placed at, so there is no jump when it is enabled.
    const Vector2 start{(i - 1) * 320.f, -40};
    ArmorySlot* slot = ArmorySlot::Create(go, "Consumed" + std::to_string(i), 4);
    slot->transform().SetLocalPosition(start);
    auto* pop = slot->gameObject().AddComponent<TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->animationCurve = MenuStyle::PopCurve();
    // Both tweens start disabled, so the slot neither pops nor flies until each is enabled in its
    // turn.
    pop->SetEnabled(false);
    auto* fly = slot->gameObject().AddComponent<TweenPosition>();
    fly->from = Vector3(start);
    // The same point as the result slot's position below, so the three items meet where the result
    // appears. Move the two together.
    fly->to = {0, 60, 0};
    fly->duration = 0.35f;
    fly->method = UITweener::Method::EaseIn;
    fly->SetEnabled(false);
    result->inputSlots.push_back({slot, pop, fly});
  }
  ArmorySlot* output = ArmorySlot::Create(go, "Result", 5);
  output->transform().SetLocalPosition({0, 60});
  auto* outPop = output->gameObject().AddComponent<TweenScale>();
  outPop->from = {0, 0, 1};
  // Ends at one and a half times the normal size, larger than the consumed items, which pop to 1.
  outPop->to = {1.5f, 1.5f, 1};
  outPop->duration = 0.4f;
  outPop->animationCurve = MenuStyle::PopCurve();
  outPop->SetEnabled(false);
  result->outputSlot = output;
  result->outputPop = outPop;
  // The holder carries the scale tween, so the button's own scale is left alone.
  GameObject* cont = UIFactory::Group(go, "ContinueHolder", {0, -330});
  MenuStyle::Button(
      *cont, "ContinueButton", "Button_Green", {380, 120}, {0, 0}, "CONTINUE",
      [self] {
        if (!self) return;
        PlayClick();
        self->Continue();
      },
      6);
  auto* contPop = cont->AddComponent<TweenScale>();
  contPop->from = {0, 0, 1};
  contPop->to = {1, 1, 1};
  contPop->duration = 0.3f;
  contPop->animationCurve = MenuStyle::PopCurve();
  result->continueButton = contPop;
  // The forge has happened by the time this shows: back goes on as the continue button does.
  UIBackHandler::Add(go, [self] {
    if (self) self->Continue();
  });
  go.SetActive(false);
}

}  // namespace

// Builds the whole armory under `panels` and returns its ArmoryUI. The window's parts come first,
// then the two overlays, which are children of the armory panel and so go with it when it is
// hidden. The overlays hide themselves at the end of their builders; the armory panel itself is
// not hidden here.
ArmoryUI* BuildArmory(Runtime& rt, GameObject& panels, PanelsController* controller) {
  GameObject& go = UIFactory::Panel(panels, "Armory", 20)->gameObject();
  auto* ui = go.AddComponent<ArmoryUI>();
  ui->controller = controller;
  Ref<ArmoryUI> self(ui);
  MenuStyle::Dim(go, "Dim", 0);
  auto* anims = go.AddComponent<PanelAnimations>();
  UISprite* window = MenuStyle::Window(go, "Window", "ARMORY", kWindowSize, {0, kWindowY}, 1);
  GameObject& w = window->gameObject();
  // The window's pop-in is also listed in PanelAnimations, so the panel's animations can be driven
  // together.
  anims->tweener.push_back(MenuStyle::PopIn(w, 0.3f, 0.8f));
  ui->lbNamePanel = HeaderTitle(*window);

  BuildLoadoutView(rt, w, *ui);
  BuildForgeView(w, *ui);
  BuildInventory(w, *ui);
  UILabel* tip =
      MenuStyle::Text(w, "Tip", "", MenuStyle::kSmallSize, {kGridX, -kGridView.y * 0.5f - 42}, 4, MenuStyle::kMuted);
  ui->lbTip = tip;
  // Stands under the left half, outside both groups, so it stays visible whichever of them is
  // shown. Its label is kept in lbCraft so the wording can follow the view. At y -358 its lower
  // edge is 16 above the window's.
  auto toggle = MenuStyle::Button(
      w, "CraftToggle", "Button_Purple", {300, 92}, {kLeftX, -kWindowSize.y * 0.5f + 62}, "Craft",
      [self] {
        if (!self) return;
        PlayClick();
        self->ClickCraftButton();
      },
      6);
  ui->lbCraft = toggle.label;

  // Anchored to the panel's top left corner rather than placed in the window, so it follows the
  // screen's shape and takes no part in the window's pop-in. The 130 button centred 95 in leaves a
  // gap of 30 to both edges.
  GameObject* back = UIFactory::Group(go, "BackHolder", {0, 0});
  auto* anchor = back->AddComponent<UIAnchor>();
  anchor->side = UIAnchor::Side::TopLeft;
  anchor->offset = {95, -95};
  MenuStyle::Button(
      *back, "ArmoryBackButton", "Button_Back", {130, 130}, {0, 0}, "",
      [self] {
        if (!self) return;
        PlayClick();
        self->BackToMenu();
      },
      20);

  UIBackHandler::Add(go, [self] {
    if (self) self->BackToMenu();
  });
  BuildStatsPanel(go, *ui);
  BuildCraftResult(go, *ui);
  // The controller is optional: without one the screen is still built and returned, but nothing is
  // registered.
  if (controller) controller->armory = ui;
  return ui;
}

}  // namespace game
