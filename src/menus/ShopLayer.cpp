// The shop layer's objects, wired as an editor would have saved them. Coordinates are virtual
// pixels of the 1080-high UI screen, origin at the centre.
#include "menus/ShopLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/ChestAnimate.h"
#include "menus/ChestRewardItem.h"
#include "menus/CongratsPanelUI.h"
#include "menus/CurrencyBar.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/PurchasePanelUI.h"
#include "menus/RateGameUI.h"
#include "menus/ShopPanels.h"
#include "menus/ShopRewardScreen.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"

namespace game {

using namespace engine;

namespace {

// ---- currency bar ----

constexpr float kPlateWidth = 290;
constexpr float kPlateHeight = 78;

// What differs between the three currency plates. x is the plate's centre measured from a
// top-right anchor, so it is negative.
struct PlateLayout {
  CurrencyBar::Slot slot;
  const char* name;
  const char* icon;
  float x;  // from the screen's right edge
};

// Builds one plate and hands its parts to the bar: the value label, the change label and the burst
// icons. The tweens made here are all left disabled, so nothing moves or flashes when the layer is
// built.
void BuildPlate(CurrencyBar& bar, GameObject& anchor, const PlateLayout& layout, std::function<void()> onPlus) {
  GameObject* plate = UIFactory::Group(anchor, layout.name, {layout.x, 0});
  bar.plates[layout.slot] = plate;
  UISprite* bg = UIFactory::Sprite(*plate, "Back", "panel_dark", {kPlateWidth, kPlateHeight}, {0, 0}, 0);
  bg->type = UISprite::Type::Sliced;
  // The icon's centre is at -145 + 14 = -131. Being 84 wide, it reaches from -173 to -89 and so
  // hangs 28 pixels over the plate's left edge.
  UIFactory::Sprite(*plate, "Icon", layout.icon, {84, 84}, {-kPlateWidth * 0.5f + 14, 2}, 2);

  UILabel* value = ShopStyle::Title(*plate, "Value", "0", 40, {8, 2}, 3);
  auto* flash = value->gameObject().AddComponent<TweenColor>();
  flash->from = ShopStyle::kCream;
  flash->to = ShopStyle::kShort;
  flash->duration = CurrencyBar::kFlashSeconds;
  // Two flashes in one run: full kShort at 18% and 62% of the time, with a dip to 0.15 between
  // them. The curve ends at 0, which leaves the number in its normal cream colour.
  flash->animationCurve =
      AnimationCurve({{0, 0}, {0.18f, 1}, {0.42f, 0.15f}, {0.62f, 1}, {1, 0}}, AnimationCurve::Interpolation::Linear);
  flash->SetEnabled(false);
  auto* pulse = value->gameObject().AddComponent<TweenScale>();
  pulse->from = {1, 1, 1};
  pulse->to = {1.28f, 1.28f, 1};
  pulse->duration = 0.35f;
  // Peaks at 30% of 0.35 seconds, about 0.1 seconds in, at scale 1.28, then settles back. Ending
  // at 0 returns the label to its normal size.
  pulse->animationCurve = AnimationCurve({{0, 0, 0, 5}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}});
  pulse->SetEnabled(false);

  auto plus =
      UIFactory::Button(*plate, "Plus", "Icon_Plus", {60, 60}, {kPlateWidth * 0.5f - 12, 0}, {}, std::move(onPlus), 4);
  plus.sprite->type = UISprite::Type::Simple;
  plus.button->pressedScale = 0.85f;

  // The change text waits hidden under the value. Its fade and its drift below both last 1.1
  // seconds, so it is fully transparent just as it arrives 52 pixels lower.
  UILabel* eff = ShopStyle::Title(*plate, "Change", "", 38, {8, -52}, 5, ShopStyle::kShort);
  eff->gameObject().SetActive(false);
  auto* fade = eff->gameObject().AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 1.1f;
  fade->method = UITweener::Method::EaseIn;
  fade->SetEnabled(false);
  auto* drift = eff->gameObject().AddComponent<TweenPosition>();
  // The same place the label is built at, so it does not jump when the drift starts. Move both
  // together.
  drift->from = {8, -52, 0};
  drift->to = {8, -104, 0};
  drift->duration = 1.1f;
  drift->method = UITweener::Method::EaseOut;
  drift->SetEnabled(false);

  // Has the same offset as the plate's icon, so the small copies start out centred on it.
  GameObject* burstAt = UIFactory::Group(*plate, "Burst", {-kPlateWidth * 0.5f + 14, 2});
  CurrencyBar::Burst& burst = layout.slot == CurrencyBar::kCoin      ? bar.coinAddEff
                              : layout.slot == CurrencyBar::kDiamond ? bar.diamondAddEff
                                                                     : bar.energyAddEff;
  // The bar gets all of its burst icons here, hidden, so every entry of burst.icons is filled
  // before a burst can play.
  for (int i = 0; i < CurrencyBar::kBurstIcons; ++i) {
    UISprite* s = UIFactory::Sprite(*burstAt, "Bit" + std::to_string(i), layout.icon, {38, 38}, {0, 0}, 6);
    s->gameObject().SetActive(false);
    burst.icons[static_cast<std::size_t>(i)] = s;
  }

  // The same three-way choice as for the burst above: whatever is neither coin nor diamond is
  // treated as energy. A further slot would need its own branch in both places, or it would
  // overwrite the energy labels.
  if (layout.slot == CurrencyBar::kCoin) {
    bar.lbCoin = value;
    bar.lbCoinEff = eff;
  } else if (layout.slot == CurrencyBar::kDiamond) {
    bar.lbDiamond = value;
    bar.lbDiamondEff = eff;
  } else {
    bar.lbEnergy = value;
    bar.lbEnergyEff = eff;
  }
}

CurrencyBar* BuildCurrencyBar(GameObject& root, ShopUI& shop) {
  UIPanel* panel = UIFactory::Panel(root, "CurrencyBar", kCurrencyDepth);
  auto* bar = panel->gameObject().AddComponent<CurrencyBar>();
  UIAnchor* anchor = UIFactory::Anchor(panel->gameObject(), "Anchor", UIAnchor::Side::TopRight, {0, -64});
  Ref<ShopUI> s(&shop);
  // Plate width plus a gap: 290 + 62 = 352. With a margin of 36 the plate centres lie at -181
  // (diamond), -533 (coin) and -885 (energy) from the right edge. The gap has to hold the plus
  // button's overhang of 18 and the next icon's of 28, which leaves 16 free.
  const float step = kPlateWidth + 62;
  BuildPlate(*bar, anchor->gameObject(),
             {CurrencyBar::kEnergy, "Energy", "Icon_Energy", -kPlateWidth * 0.5f - 36 - 2 * step}, [s] {
               if (s) s->OpenShopEnergy({});
             });
  BuildPlate(*bar, anchor->gameObject(), {CurrencyBar::kCoin, "Coin", "Icon_Gold", -kPlateWidth * 0.5f - 36 - step},
             [s] {
               if (s) s->OpenShopCoin();
             });
  BuildPlate(*bar, anchor->gameObject(), {CurrencyBar::kDiamond, "Diamond", "Icon_Ctystal", -kPlateWidth * 0.5f - 36},
             [s] {
               if (s) s->OpenShopDiamond();
             });
  return bar;
}

// ---- chest reveal ----

constexpr Vector2 kChestAt{0, 85};
// Used for the closed and the open picture alike, so that swapping them does not shift the chest.
constexpr Vector2 kChestSize{330, 300};

// Builds one chest, hidden, with its closed and open pictures stacked in the same place and depth.
// Only the closed one is active at first; whoever shows the open one must hide the closed one, or
// they overlap.
ChestAnimate* BuildChest(GameObject& parent, CongratsPanelUI& reveal, const char* name, const char* closedArt,
                         const char* openArt, Color auraColor) {
  GameObject* go = UIFactory::Group(parent, name);
  go->SetActive(false);
  auto* chest = go->AddComponent<ChestAnimate>();
  chest->controller = &reveal;
  chest->tween = go->AddComponent<TweenScale>();
  chest->tween->SetEnabled(false);
  // A soft halo in the chest's colour, so the closed chest already looks precious.
  UISprite* aura = UIFactory::Sprite(*go, "Aura", "ui_glow", {560, 560}, {0, 10}, 1);
  aura->SetColor(auraColor);
  // Runs by itself from the start: alpha goes from 0.45 to 0.9 and back, so a full breath takes
  // 2.6 seconds.
  auto* breathe = aura->gameObject().AddComponent<TweenAlpha>();
  breathe->from = 0.45f;
  breathe->to = 0.9f;
  breathe->duration = 1.3f;
  breathe->style = UITweener::Style::PingPong;
  breathe->method = UITweener::Method::EaseInOut;
  breathe->PlayForward();
  // The offset is -300 * 0.44 = -132, just above the picture's lower edge at -150. Depth 2 puts
  // the shadow over the halo and under the chest.
  UISprite* shadow = UIFactory::Sprite(*go, "Shadow", "softdot", {300, 70}, {0, -kChestSize.y * 0.44f}, 2);
  shadow->SetColor({0, 0, 0, 0.55f});
  UISprite* closed = UIFactory::Sprite(*go, "Closed", closedArt, kChestSize, {0, 0}, 4);
  // Touch area and button sit on the closed picture itself, so hiding that picture also takes the
  // tap away.
  closed->gameObject().AddComponent<UITouchArea>();
  auto* tap = closed->gameObject().AddComponent<UIButton>();
  tap->pressedScale = 0.97f;
  Ref<ChestAnimate> self(chest);
  tap->onClick.Subscribe([self] {
    if (self) self->Tap();
  });
  chest->closeg = &closed->gameObject();
  chest->button = tap;
  UISprite* open = UIFactory::Sprite(*go, "Open", openArt, kChestSize, {0, 0}, 4);
  open->gameObject().SetActive(false);
  chest->openg = &open->gameObject();
  return chest;
}

void BuildRevealTitle(GameObject& go, CongratsPanelUI& reveal) {
  UISprite* ribbon = UIFactory::Sprite(go, "Ribbon", "ui_ribbon", {640, 112}, {0, 372}, 12);
  ribbon->type = UISprite::Type::Sliced;
  reveal.lbTitle = ShopStyle::Title(ribbon->gameObject(), "Title", "Epic Chest", 56, {0, 8}, 13, ShopStyle::kCream);
}

// The light: slowly turning rays and a breathing glow, popping up when the lid bursts.
void BuildRevealLight(GameObject& go, CongratsPanelUI& reveal) {
  // Rays and glow share this group, so one switch shows them all and one scale tween moves them
  // together. It starts hidden because the chest is still closed when the panel appears.
  GameObject* light = UIFactory::Group(go, "Light", kChestAt);
  light->SetActive(false);
  // Two fans of rays turning against each other. Kept within 1.5 times the art's natural
  // size: larger, the atlas re-rasterises them and turned copies of those draw wrongly in the
  // software renderer that screenshots use.
  for (int i = 0; i < 2; ++i) {
    // The second fan is smaller (700 against 760) and one depth lower, so it shows through behind
    // the first.
    UISprite* rays = UIFactory::Sprite(*light, i == 0 ? "Rays" : "RaysBack", "ui_rays",
                                       {760.f - 60.f * i, 760.f - 60.f * i}, {0, 0}, 1 - i);
    rays->SetColor(i == 0 ? Color{1, 0.92f, 0.6f, 0.9f} : Color{1, 0.8f, 0.4f, 0.55f});
    auto* spin = rays->gameObject().AddComponent<TweenRotation>();
    // Each fan turns by exactly 360 degrees per run (0 to -360, 11 to 371), so the loop restarts
    // without a visible jump. The 11 degree offset keeps the two sets of rays from starting in
    // line.
    spin->from = i == 0 ? 0.f : 11.f;
    spin->to = i == 0 ? -360.f : 371.f;
    spin->duration = i == 0 ? 14.f : 22.f;
    spin->style = UITweener::Style::Loop;
    spin->PlayForward();
  }
  UISprite* glow = UIFactory::Sprite(*light, "Glow", "ui_glow", {660, 660}, {0, 0}, 2);
  glow->SetColor({1, 0.95f, 0.7f, 1});
  auto* breathe = glow->gameObject().AddComponent<TweenScale>();
  // The 660 pixel glow swings between 594 and about 713 pixels. This tween is separate from the
  // burst on the parent, and the two scales multiply.
  breathe->from = {0.9f, 0.9f, 1};
  breathe->to = {1.08f, 1.08f, 1};
  breathe->duration = 1.1f;
  breathe->style = UITweener::Style::PingPong;
  breathe->method = UITweener::Method::EaseInOut;
  breathe->PlayForward();
  auto* burst = light->AddComponent<TweenScale>();
  burst->from = {0.1f, 0.1f, 1};
  burst->to = {1, 1, 1};
  burst->duration = 0.45f;
  // Overshoots on purpose: at 65% of the time the curve is at 1.1, which gives a scale of 0.1 +
  // 0.9 * 1.1 = 1.09, before it settles at 1.
  burst->animationCurve = AnimationCurve({{0, 0, 0, 2.4f}, {0.65f, 1.1f, 0, 0}, {1, 1, 0, 0}});
  burst->SetEnabled(false);
  reveal.anhsang = light;
}

// The three kinds share one spot and the same depths and all start hidden; they are meant to be
// shown one at a time.
void BuildRevealChests(GameObject& go, CongratsPanelUI& reveal) {
  GameObject* chests = UIFactory::Group(go, "Chests", kChestAt);
  reveal.commonChest =
      BuildChest(*chests, reveal, "CommonChest", "chest_common", "chest_common_open", {0.75f, 0.85f, 1, 1});
  reveal.rareChest = BuildChest(*chests, reveal, "RareChest", "chest_rare", "chest_rare_open", {0.35f, 0.7f, 1, 1});
  reveal.epicChest = BuildChest(*chests, reveal, "EpicChest", "chest_epic", "chest_epic_open", {0.8f, 0.45f, 1, 1});
}

void BuildRevealHint(GameObject& go, CongratsPanelUI& reveal) {
  // Lies below the chest, whose lower edge is at 85 - 150 = -65, and above the centre of the
  // reward row at -262.
  UILabel* hint = ShopStyle::Title(go, "TapHint", "Tap the chest to open it!", 42, {0, -128}, 12, ShopStyle::kGold);
  auto* hintPulse = hint->gameObject().AddComponent<TweenScale>();
  hintPulse->from = {1, 1, 1};
  hintPulse->to = {1.08f, 1.08f, 1};
  hintPulse->duration = 0.7f;
  hintPulse->style = UITweener::Style::PingPong;
  hintPulse->method = UITweener::Method::EaseInOut;
  hintPulse->PlayForward();
  reveal.tapHint = &hint->gameObject();
}

void BuildRevealRewards(GameObject& go, CongratsPanelUI& reveal) {
  // Five cells of 232 make a row 1160 wide. The centre pivot keeps the row in the middle of the
  // screen instead of starting it there.
  UIGrid* grid = UIFactory::Grid(go, "Rewards", 232, 232, 5, {0, -262});
  grid->pivot = UIPivot::Center;
  reveal.gridItem = grid;
  for (int i = 0; i < 5; ++i) {
    // The tiles are made once and handed over hidden, in row order. Their depth of 20 puts them
    // above the ribbon and the hint.
    ChestRewardItem* tile = ChestRewardItem::Create(grid->gameObject(), "Reward" + std::to_string(i), 20);
    tile->gameObject().SetActive(false);
    reveal.items.emplace_back(tile);
  }
}

void BuildRevealContinue(GameObject& go, CongratsPanelUI& reveal) {
  Ref<CongratsPanelUI> self(&reveal);
  auto cont = ShopStyle::Button(
      go, "Continue", "Button_Green", {360, 116}, {0, -462}, "Continue",
      [self] {
        if (self) self->Continue();
      },
      30);
  auto* pop = cont.sprite->gameObject().AddComponent<TweenScale>();
  pop->from = {0, 0, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.35f;
  // Swells to 1.12 at 70% of the time, about 0.25 seconds in, then settles at full size.
  pop->animationCurve = AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  pop->SetEnabled(false);
  // Scale 0 matches the start of the pop tween, so the button is invisible until that runs. The
  // tap is disabled separately, because the back handler of the reveal asks isEnabled() to learn
  // whether the continue button is up.
  cont.sprite->transform().SetLocalScale({0, 0, 1});
  cont.button->SetIsEnabled(false);
  reveal.continueButton = pop;
  reveal.continueTap = cont.button;
}

// Builds the chest reveal, hidden. The component is added first because each part builder stores
// its pieces in it, and the chests and the continue button also keep a reference to it for their
// taps.
CongratsPanelUI* BuildChestReveal(GameObject& root) {
  UIPanel* panel = UIFactory::Panel(root, "ChestReveal", kRevealDepth);
  GameObject& go = panel->gameObject();
  auto* reveal = go.AddComponent<CongratsPanelUI>();
  reveal->fadeIn = ShopStyle::FadeIn(go, 0.25f);
  ShopStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.08f, 0.84f});
  BuildRevealTitle(go, *reveal);
  BuildRevealLight(go, *reveal);
  BuildRevealChests(go, *reveal);
  BuildRevealHint(go, *reveal);
  BuildRevealRewards(go, *reveal);
  BuildRevealContinue(go, *reveal);
  // Back does what the continue button does once it is up; before that the chest plays on.
  Ref<CongratsPanelUI> self(reveal);
  UIBackHandler::Add(go, [self] {
    CongratsPanelUI* r = self.get();
    if (r && r->continueTap && r->continueTap->isEnabled()) r->Continue();
  });
  go.SetActive(false);
  return reveal;
}

// ---- energy purchase ----

GameObject* BuildOffer(GameObject& window, const char* name, float x, const char* amount, const char* buttonArt,
                       const char* caption, const char* icon, std::function<void()> buy, const char* tag) {
  // Cards are 350 wide and placed at -400, 0 and 400, which leaves gaps of 50. The outer edges at
  // 575 stay inside the window's half width of 630.
  UISprite* card = UIFactory::Sprite(window, name, "panel_dark", {350, 400}, {x, -78}, 2);
  card->type = UISprite::Type::Sliced;
  GameObject& go = card->gameObject();
  UIFactory::Sprite(go, "Glow", "ui_glow", {300, 300}, {0, 70}, 3)->SetColor({1, 0.9f, 0.4f, 0.55f});
  UIFactory::Sprite(go, "Energy", "Icon_Energy", {150, 150}, {0, 80}, 4);
  ShopStyle::Title(go, "Amount", amount, 64, {0, -40}, 5, ShopStyle::kGold);
  // The ribbon is optional: a null tag leaves it out. Its centre at 196 lies almost on the card's
  // upper edge at 200, so it straddles that edge.
  if (tag) {
    UISprite* ribbon = UIFactory::Sprite(go, "Tag", "ui_ribbon", {220, 64}, {0, 196}, 6);
    ribbon->type = UISprite::Type::Sliced;
    ShopStyle::Title(ribbon->gameObject(), "Text", tag, 30, {0, 4}, 7);
  }
  ShopStyle::Button(go, "Buy", buttonArt, {290, 108}, {0, -140}, caption, std::move(buy), 6, icon, 56);
  return &go;
}

// Builds the energy overlay, hidden: a dimmed background, a window with three offer cards, and the
// close controls. The labels handed to the component are the ones it updates; the offer cards keep
// the texts given here.
PurchaseEnergyUI* BuildEnergyPurchase(GameObject& root, ShopUI& shop) {
  UIPanel* panel = UIFactory::Panel(root, "EnergyPurchase", kEnergyDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<PurchaseEnergyUI>();
  ui->controller = &shop;
  ShopStyle::Dim(go, "Dim", 0);
  UISprite* window = ShopStyle::Window(go, "Window", "Energy", {1260, 720}, {0, -30}, 1);
  GameObject& w = window->gameObject();
  ui->lbMessage = ShopStyle::Text(w, "Message", "", ShopStyle::kBodySize, {0, 252}, 3);
  ui->lbEnergy = ShopStyle::Title(w, "Energy", "Energy: 0/60", 40, {0, 196}, 3, ShopStyle::kGold);

  Ref<PurchaseEnergyUI> self(ui);
  // The amounts and prices on the cards are plain texts, while the purchase uses the constants of
  // PurchaseEnergyUI. Change both together, or the card promises something other than what is
  // taken and given.
  BuildOffer(
      w, "Offer6", -400, "+6", "Button_Green", "2500", "Icon_Gold",
      [self] {
        if (self) self->Buy6Energy();
      },
      nullptr);
  BuildOffer(
      w, "Offer15", 0, "+15", "Button_Claim_Yellow", "Free", "Button_Video",
      [self] {
        if (self) self->Buy15Energy();
      },
      "Watch video");
  BuildOffer(
      w, "Offer30", 400, "+30", "Button_Green", "100", "Icon_Ctystal",
      [self] {
        if (self) self->Buy30Energy();
      },
      "Best value");

  // The button's centre is 30 pixels in from the window's upper right corner at (630, 360). With a
  // half size of 52 it hangs 22 pixels over both edges.
  auto close = UIFactory::Button(
      w, "Close", "Button_Close", {104, 104}, {600, 330}, {},
      [self] {
        if (self) self->Close();
      },
      8);
  close.sprite->type = UISprite::Type::Simple;
  // Back takes the same path as the close button, so both ways out leave the panel in the same
  // state.
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });

  // The fade covers the whole panel, the dimmed background included, while the pop scales only the
  // window. Popping the panel instead would shrink the background and uncover the screen's edges.
  ui->entrance.emplace_back(ShopStyle::FadeIn(go));
  ui->entrance.emplace_back(ShopStyle::PopIn(w));
  go.SetActive(false);
  return ui;
}

// ---- rating prompt ----

void StarRow(GameObject& parent, float y, float size, int depth) {
  for (int i = 0; i < 5; ++i) {
    // Counts from the middle star: i - 2 runs from -2 to 2. At size 96 the step is 110, so the
    // stars stand at -220, -110, 0, 110 and 220. The lift is about 23 in the middle, 11.5 beside
    // it and 0 at the ends.
    float x = (static_cast<float>(i) - 2) * (size + 14);
    // The middle stars sit a little higher: a gentle arc.
    float lift = (2 - std::abs(static_cast<float>(i) - 2)) * size * 0.12f;
    UIFactory::Sprite(parent, "Star" + std::to_string(i), "ui_campain_box_star_yellow", {size, size}, {x, y + lift},
                      depth);
  }
}

// Builds the rating prompt, hidden. Both variants lie over each other in one window and share the
// buttons; the component activates the matching group each time the panel is enabled.
RateGameUI* BuildRateGame(GameObject& root, ShopUI& shop) {
  UIPanel* panel = UIFactory::Panel(root, "RateGame", kRateDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<RateGameUI>();
  ui->controller = &shop;
  ShopStyle::Dim(go, "Dim", 0);
  UISprite* window = ShopStyle::Window(go, "Window", "Rate Us", {1080, 640}, {0, -10}, 1);
  GameObject& w = window->gameObject();

  GameObject* normal = UIFactory::Group(w, "Normal");
  StarRow(*normal, 150, 96, 3);
  ShopStyle::Text(*normal, "Text",
                  "Enjoying Quorvel? Please take a moment to rate it in the store. It helps us a lot. Thank you!",
                  ShopStyle::kBodySize, {0, 0}, 3, 860);
  ui->groupRateNormal = normal;

  GameObject* five = UIFactory::Group(w, "FiveStars");
  UIFactory::Sprite(*five, "Glow", "ui_glow", {640, 300}, {0, 160}, 2)->SetColor({1, 0.85f, 0.3f, 0.6f});
  StarRow(*five, 160, 110, 3);
  ShopStyle::Text(*five, "Text", "Rate us 5 stars and get a gift!", ShopStyle::kBodySize, {0, 40}, 3);
  UIFactory::Sprite(*five, "Gold", "Icon_Gold", {92, 92}, {-110, -50}, 3);
  // A plain text that has to agree with RateGameUI::kFiveStarReward, the amount that is really
  // paid.
  ShopStyle::Title(*five, "Reward", "+8000", 64, {50, -48}, 3, ShopStyle::kGold);
  ui->groupRate5stars = five;

  Ref<RateGameUI> self(ui);
  // Later, the close button and Back all just close the prompt. None of them marks the game as
  // rated, so the reward remains open.
  ShopStyle::Button(
      w, "Later", "Red_Button", {300, 110}, {-210, -200}, "Later",
      [self] {
        if (self) self->Close();
      },
      4);
  ShopStyle::Button(
      w, "RateNow", "Button_Green", {340, 110}, {210, -200}, "Rate Now",
      [self] {
        if (self) self->RateNow();
      },
      4);
  auto close = UIFactory::Button(
      w, "Close", "Button_Close", {100, 100}, {510, 290}, {},
      [self] {
        if (self) self->Close();
      },
      6);
  close.sprite->type = UISprite::Type::Simple;
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });

  ui->entrance.emplace_back(ShopStyle::FadeIn(go));
  ui->entrance.emplace_back(ShopStyle::PopIn(w));
  go.SetActive(false);
  return ui;
}

}  // namespace

// Builds the whole shop layer once; a later call returns the existing one and ignores rt. The
// panels start hidden and are reached through the pointers stored in the ShopUI.
ShopUI* BuildShopLayer(Runtime& rt) {
  if (ShopUI* existing = ShopUI::instance()) return existing;
  // Paired with EndBatch at the end: an early return added in between would have to close the
  // batch too.
  rt.BeginBatch();
  UIRoot* root = UIFactory::Root(rt, "ShopLayer");
  GameObject& go = root->gameObject();
  // Comes before the builders, since they take the shop and keep references to it for their
  // buttons and checks.
  auto* shop = go.AddComponent<ShopUI>();
  // Set before the loop, because each registered screen is created with the shop and should find
  // this group in place.
  shop->rewardScreens = UIFactory::Group(go, "RewardScreens");
  for (const ShopRewardScreen* screen : ShopRewardScreen::Registered(rt)) screen->Create(*shop);
  shop->purchaseUI = BuildPurchasePanel(go, *shop);
  BuildPackPanels(go, *shop);
  shop->energyUI = BuildEnergyPurchase(go, *shop);
  shop->rateUI = BuildRateGame(go, *shop);
  shop->chestPanel = BuildChestReveal(go);
  shop->CurrencyGroup = BuildCurrencyBar(go, *shop);
  rt.EndBatch();
  return shop;
}

}  // namespace game
