// The menu scene as an editor would have saved it: the objects, their widgets and tweens, and
// the references between the components. Layout is in virtual pixels (1080 high, the width
// following the screen; 1920 at 16:9), origin at the screen centre.
#include "scenes/MenuScene.h"
#include "scenes/TodayTryOverlay.h"

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIFitWidth.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/ArmoryUI.h"
#include "menus/AutoScrollUV.h"
#include "menus/CampaignUI.h"
#include "menus/ConfirmDialog.h"
#include "menus/DailyMissionUI.h"
#include "menus/DailyRewardCycle.h"
#include "menus/DailyRewardUI.h"
#include "menus/GridLevelItem.h"
#include "menus/Leaderboards.h"
#include "menus/LevelItem.h"
#include "menus/LightAnimation.h"
#include "menus/MenuAnimation.h"
#include "menus/MenuStyle.h"
#include "menus/OutMenuUI.h"
#include "menus/PanelAnimations.h"
#include "menus/PanelsController.h"
#include "menus/SaveProblemBanner.h"
#include "menus/SettingUI.h"
#include "menus/ShopUI.h"
#include "menus/WingAnimation.h"
#include "menus/WingAnimation2.h"
#include "modes/HollidayBoxRewardUI.h"
#include "modes/VictorySpinUI.h"
#include "profile/GameData.h"
#include "profile/SoundLibrary.h"
#include "scenes/ArmoryScreen.h"
#include "scenes/DailyMissionsScreen.h"
#include "scenes/MenuOffers.h"

#include "menus/ShopLayer.h"

namespace game {

using namespace engine;

namespace {

// ---------------------------------------------------------------------------------------------
// Shared pieces

constexpr int kWorldCount = 5;

// Sections of the campaign map hold this many level buttons (the longest world has 28 levels).
constexpr int kLevelButtonsPerWorld = 28;
constexpr int kLevelColumns = 7;

TweenAlpha* FadeIn(GameObject& go, float duration = 0.3f) {
  auto* t = go.AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = duration;
  return t;
}

// An empty object to move or hide a piece with its tweens, apart from the button inside it (a
// button scales itself while pressed).
GameObject* Holder(GameObject& parent, const std::string& name, Vector2 pos) {
  return UIFactory::Group(parent, name, pos);
}

UIPanel* FullScreenPanel(GameObject& parent, const std::string& name, int depth) {
  UIPanel* p = UIFactory::Panel(parent, name, depth);
  return p;
}

// ---------------------------------------------------------------------------------------------
// The animated background

struct WorldLook {
  Color skyTop, skyBottom;
  std::vector<Color> lights;  // LightAnimation palette of the world's drifting lights
  float cloudSpeed;  // picture widths per second
};

const std::array<WorldLook, kWorldCount>& WorldLooks() {
  static const std::array<WorldLook, kWorldCount> looks{{
      // Greenwood: fireflies
      {{0.36f, 0.62f, 0.86f, 1},
       {0.78f, 0.90f, 0.80f, 1},
       {{1, 0.95f, 0.55f, 0.8f}, {0.8f, 1, 0.5f, 0.7f}, {1, 1, 0.8f, 0.6f}},
       0.006f},
      // Sunscorch Dunes: dust glints
      {{0.95f, 0.62f, 0.32f, 1},
       {1.00f, 0.88f, 0.62f, 1},
       {{1, 0.85f, 0.5f, 0.7f}, {1, 0.7f, 0.4f, 0.6f}, {1, 1, 0.85f, 0.5f}},
       0.004f},
      // Frostfang Peaks: snow sparkle
      {{0.42f, 0.58f, 0.80f, 1},
       {0.88f, 0.94f, 1.00f, 1},
       {{0.85f, 0.95f, 1, 0.8f}, {0.7f, 0.85f, 1, 0.7f}, {1, 1, 1, 0.6f}},
       0.009f},
      // Mirewood Bog: will-o'-the-wisps
      {{0.20f, 0.28f, 0.22f, 1},
       {0.52f, 0.60f, 0.42f, 1},
       {{0.5f, 1, 0.7f, 0.8f}, {0.4f, 0.9f, 1, 0.7f}, {0.8f, 1, 0.5f, 0.6f}},
       0.003f},
      // Emberfall Citadel: embers
      {{0.18f, 0.06f, 0.10f, 1},
       {0.62f, 0.22f, 0.10f, 1},
       {{1, 0.55f, 0.2f, 0.9f}, {1, 0.35f, 0.15f, 0.8f}, {1, 0.8f, 0.3f, 0.7f}},
       0.005f},
  }};
  return looks;
}

// A vertical gradient stands in for a world's sky picture when the art folder has none.
void EnsureSkyArt(Runtime& rt, int world) {
  std::string name = "bg" + std::to_string(world) + "_sky";
  if (rt.sprites().Has(name)) return;
  const WorldLook& look = WorldLooks()[static_cast<std::size_t>(world)];
  rt.sprites().RegisterProcedural(name, 192, 108,
                                  [look](Vector2 uv, float) { return Color::Lerp(look.skyTop, look.skyBottom, uv.y); });
}

SpriteRenderer* Layer(Runtime& rt, GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size,
                      Vector2 pos, int order) {
  GameObject* go = rt.CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>();
  // Unknown art is logged by the library; the sky's stand-in keeps the screen from going blank.
  if (rt.sprites().Has(sprite)) sr->SetSprite(sprite);
  sr->size = size;
  sr->sortingLayer = SortingLayers::Id("Background");
  sr->sortingOrder = order;
  return sr;
}

}  // namespace

void BuildAnimatedBackground(Runtime& rt) {
  if (AnimatedBackgroundController::instance()) return;
  SortingLayers::Add("Background", -10);
  // The art is drawn for a 1920 x 1080 screen: 113.78 x 64 world units at the default camera.
  const float artW = 1920.f / SpriteRenderer::kDefaultPixelsPerUnit;
  const float artH = 1080.f / SpriteRenderer::kDefaultPixelsPerUnit;

  GameObject* root = rt.CreateGameObject("AnimatedBackground");
  auto* controller = root->AddComponent<AnimatedBackgroundController>();
  GameObject* music = rt.CreateGameObject("MainBG", &root->transform());
  auto* mainBG = music->AddComponent<AudioSource>();
  mainBG->loop = true;
  mainBG->volume = AnimatedBackgroundController::kMusicVolume;
  controller->mainBG = mainBG;
  mainBG->music = true;
  controller->subBG = rt.CreateGameObject("SubBG", &root->transform())->AddComponent<AudioSource>();
  controller->subBG->music = true;

  for (int n = 0; n < kWorldCount; ++n) {
    const WorldLook& look = WorldLooks()[static_cast<std::size_t>(n)];
    EnsureSkyArt(rt, n);
    std::string prefix = "bg" + std::to_string(n) + "_";
    GameObject* bg = rt.CreateGameObject("Background" + std::to_string(n), &root->transform());
    Layer(rt, *bg, "Sky", prefix + "sky", {artW, artH}, {0, 0}, 0);
    Layer(rt, *bg, "Far", prefix + "far", {artW, artH}, {0, 0}, 1);
    // Clouds across the top, drifting: the picture wraps around as its offset scrolls.
    float cloudH = 400.f / SpriteRenderer::kDefaultPixelsPerUnit;
    SpriteRenderer* clouds =
        Layer(rt, *bg, "Clouds", prefix + "clouds", {artW, cloudH}, {0, artH * 0.5f - cloudH * 0.5f}, 2);
    auto* scroll = clouds->gameObject().AddComponent<AutoScrollUV>();
    scroll->speedX = look.cloudSpeed;
    Layer(rt, *bg, "Mid", prefix + "mid", {artW, artH}, {0, 0}, 3);

    // Drifting lights over the scene, flickering through the world's palette.
    GameObject* lights = rt.CreateGameObject("Lights", &bg->transform());
    auto* flicker = lights->AddComponent<LightAnimation>();
    flicker->lightColor = look.lights;
    const Vector2 spots[] = {{-44, 10}, {-30, -12}, {-12, 18}, {4, -4}, {20, 14}, {34, -14}, {46, 6}, {-52, -20}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
      float size = 3.5f + static_cast<float>(i % 3) * 1.5f;
      SpriteRenderer* fx = Layer(rt, *lights, "Light" + std::to_string(i), prefix + "fx", {size, size}, spots[i], 4);
      if (!fx->sprite()) fx->SetSprite("softdot");
      fx->color = look.lights.front();
      flicker->sprRends.push_back(Ref<Component>(fx));
      auto* drift = fx->gameObject().AddComponent<TweenPosition>();
      drift->from = Vector3(spots[i]);
      drift->to = Vector3(spots[i] + Vector2{(i % 2 ? 1.f : -1.f) * 2.5f, 3.f});
      drift->duration = 3.f + static_cast<float>(i % 4) * 0.7f;
      drift->style = UITweener::Style::PingPong;
      drift->method = UITweener::Method::EaseInOut;
      drift->PlayForward();
    }
    bg->SetActive(false);
    controller->BackgroundToShow.push_back(bg);
    // Asked for when about to play: each track takes tens of milliseconds to make.
    controller->MainBGAudio.push_back([&rt, n] { return rt.Service<SoundLibrary>().MusicTrack(n); });
  }
  controller->CampainMapAudio = [&rt] { return rt.Service<SoundLibrary>().MapTrack(); };
}

namespace {

// ---------------------------------------------------------------------------------------------
// Main menu (panel 0)

struct MainMenuParts {
  GameObject* panel = nullptr;
  OutMenuUI* menu = nullptr;
};

// A big mode button: a coloured card with an icon and a caption, popping in with the first group.
TweenScale* ModeButton(GameObject& parent, const std::string& name, Vector2 pos, std::string_view sprite,
                       std::string_view caption, std::string_view icon, std::function<void()> onClick) {
  GameObject* holder = Holder(parent, name + "Holder", pos);
  auto parts = MenuStyle::Button(*holder, name, sprite, {540, 200}, {0, 0}, caption, std::move(onClick), 4, icon, 120);
  parts.label->SetFontSize(50);
  TweenScale* pop = MenuStyle::PopIn(*holder, 0.4f);
  return pop;
}

// A round tool button with its caption below and an optional badge, for the bottom bar.
TweenScale* ToolButton(GameObject& bar, const std::string& name, std::string_view sprite, std::string_view icon,
                       std::string_view caption, std::function<void()> onClick, GameObject** badge = nullptr) {
  GameObject* holder = Holder(bar, name + "Holder", {0, 0});
  // The gap of the grid cell is part of the holder, so touches between buttons fall through.
  auto parts = MenuStyle::Button(*holder, name, sprite, {150, 150}, {0, 18}, "", std::move(onClick), 4, icon,
                                 icon.empty() ? 0 : 96);
  MenuStyle::Title(*holder, name + "Caption", caption, MenuStyle::kSmallSize, {0, -84}, 6);
  if (badge) *badge = MenuStyle::Badge(parts.sprite->gameObject(), name + "Alert", {56, 56}, 8);
  return MenuStyle::PopIn(*holder, 0.3f);
}

// The title: the logo between two rocking wings, over slowly turning rays.
void BuildMenuTitle(Runtime& rt, GameObject& go, MenuAnimation& anim) {
  GameObject* title = Holder(go, "Title", {0, 235});
  auto* rays = UIFactory::Sprite(*title, "Rays", "ui_rays", {820, 820}, {0, 0}, 0);
  rays->SetAlpha(0.45f);
  auto* spin = rays->gameObject().AddComponent<TweenRotation>();
  spin->from = 0;
  spin->to = -360;
  spin->duration = 60;
  spin->style = UITweener::Style::Loop;
  spin->PlayForward();
  auto* glow = UIFactory::Sprite(*title, "Glow", "ui_glow", {760, 420}, {0, 0}, 1);
  glow->SetAlpha(0.7f);
  for (int side = -1; side <= 1; side += 2) {
    // The rig rocks about the wing's root; the picture inside breathes.
    GameObject* rig = Holder(*title, side < 0 ? "WingLeft" : "WingRight", {side * 430.f, 30});
    rig->AddComponent<WingAnimation2>();
    auto* wing =
        UIFactory::Sprite(*rig, "Wing", side < 0 ? "ui_wing_left" : "ui_wing_right", {300, 204}, {side * 60.f, 0}, 2);
    wing->gameObject().AddComponent<WingAnimation>()->distanceScale = 24;
  }
  GameObject* logoGo;
  if (rt.sprites().Has("logo_quorvel")) {
    logoGo = &UIFactory::Sprite(*title, "Logo", "logo_quorvel", {900, 300}, {0, 0}, 3)->gameObject();
  } else {
    // No logo art in this build: the name in big letters.
    auto* text = MenuStyle::Title(*title, "Logo", "QUORVEL", 150, {0, 0}, 3, MenuStyle::kGold);
    text->effectDistance = {6, 6};
    logoGo = &text->gameObject();
  }
  auto* logoAlpha = logoGo->AddComponent<TweenAlpha>();
  logoAlpha->from = 0;
  logoAlpha->to = 1;
  logoAlpha->duration = 0.45f;
  TweenScale* logoScale = MenuStyle::PopIn(*logoGo, 0.6f, 0.6f);
  anim.tittleAlpha = logoAlpha;
  anim.titleScaler = logoScale;
}

// The three modes (first button group).
void BuildModeButtons(GameObject& go, MenuAnimation& anim, const Ref<OutMenuUI>& m) {
  GameObject* modes = Holder(go, "PlayButtons", {0, -95});
  modes->AddComponent<UIFitWidth>()->width = 1680;  // the row of three, edge to edge
  anim.tweeners.push_back(ModeButton(*modes, "CampaignButton", {-570, 0}, "Button_Orange", "CAMPAIGN", "campp", [m] {
    if (m) m->PlayCampaign();
  }));
  anim.tweeners.push_back(ModeButton(*modes, "SurvivalButton", {0, 0}, "Button_Blue", "SURVIVAL", "surr", [m] {
    if (m) m->PlaySurvival();
  }));
  anim.tweeners.push_back(ModeButton(*modes, "TwoPlayersButton", {570, 0}, "Button_Green", "2 PLAYERS", "killlll", [m] {
    if (m) m->PlayTwoPlayers();
  }));
}

// Progress that cannot be saved: a strip between the modes and the tools.
void BuildSaveProblemStrip(GameObject& go) {
  GameObject* holder = Holder(go, "SaveProblem", {0, -258});
  auto* banner = holder->AddComponent<SaveProblemBanner>();
  auto* strip = UIFactory::Sprite(*holder, "SaveProblemStrip", "white", {1380, 76}, {0, 0}, 30);
  strip->SetColor({0.55f, 0.08f, 0.10f, 0.88f});
  UILabel* text = MenuStyle::Text(strip->gameObject(), "SaveProblemText", "", MenuStyle::kSmallSize, {0, 0}, 31);
  text->SetSize(1320, 64);
  text->SetOverflow(UILabel::Overflow::ShrinkContent);
  text->SetMaxLineCount(1);
  banner->strip = &strip->gameObject();
  banner->label = text;
  strip->gameObject().SetActive(false);
}

// The tools (second button group), along the bottom.
void BuildToolBar(GameObject& go, OutMenuUI& menu, MenuAnimation& anim, const Ref<OutMenuUI>& m) {
  GameObject* bottom = Holder(go, "BottomBar", {0, 0});
  auto* bar = UIFactory::Grid(*bottom, "Grid", 210, 220, 0, {0, 0});
  bar->pivot = UIPivot::Center;
  auto* bottomAnchor = bottom->AddComponent<UIAnchor>();
  bottomAnchor->side = UIAnchor::Side::Bottom;
  bottomAnchor->offset = {0, 150};
  GameObject* barGo = &bar->gameObject();
  GameObject* alert = nullptr;
  anim.tweeners2.push_back(ToolButton(*barGo, "SettingsButton", "Button_Settings", "", "Settings", [m] {
    if (m) m->ShowSetting();
  }));
  anim.tweeners2.push_back(ToolButton(
      *barGo, "DailyRewardButton", "Button_Purple", "chest_rare", "Daily",
      [m] {
        if (m) m->OpenDailyReward();
      },
      &alert));
  menu.dailyRewardAlert = alert;
  // Screens built with later work: their buttons stay hidden until they land.
  struct Later {
    const char* name;
    const char* sprite;
    const char* icon;
    const char* caption;
    void (OutMenuUI::*open)();
    Ref<GameObject>* badge;
  };
  const Later later[] = {
      {"ArmoryButton", "Button_Blue", "bow0", "Armory", &OutMenuUI::ShowArmory, &menu.ArmoryIconAlert},
      {"MissionsButton", "Button_Green", "campp", "Missions", &OutMenuUI::ShowDailyMissions, &menu.missionIconAlert},
      {"ShopButton", "Button_Orange", "Icon_Gold", "Shop", &OutMenuUI::ShowShop, &menu.ShopIconAlert},
      {"LeaderboardButton", "Button_Purple", "winnnn", "Ranking", &OutMenuUI::ShowLeaderboards, nullptr},
  };
  for (const Later& l : later) {
    auto open = l.open;
    TweenScale* pop = ToolButton(
        *barGo, l.name, l.sprite, l.icon, l.caption,
        [m, open] {
          if (m) (m.get()->*open)();
        },
        l.badge ? &alert : nullptr);
    if (l.badge) *l.badge = alert;
    pop->gameObject().SetActive(false);
    anim.tweeners2.push_back(pop);
  }
  // The shop has its panel.
  if (GameObject* shop = barGo->FindChild("ShopButtonHolder")) shop->SetActive(true);
  // The leaderboard has the game services' screen.
  if (GameObject* board = barGo->FindChild("LeaderboardButtonHolder")) board->SetActive(true);
}

// The offers, down the left side (their screens come later; the column stays hidden).
void BuildOffers(GameObject& go, OutMenuUI& menu, MenuAnimation& anim, const Ref<OutMenuUI>& m) {
  GameObject* offers = Holder(go, "Offers", {0, 0});
  auto* offersAnchor = offers->AddComponent<UIAnchor>();
  offersAnchor->side = UIAnchor::Side::Left;
  offersAnchor->offset = {130, 60};
  struct Offer {
    const char* name;
    const char* icon;
    void (OutMenuUI::*open)();
    Ref<GameObject>* icons;  // the OutMenuUI field that shows or hides it
    Ref<GameObject>* light;  // the MenuAnimation highlight
    Ref<GameObject>* badge;
  };
  const Offer offerList[] = {
      {"StarterPack", "chest_epic", &OutMenuUI::ShowStarterPack, &menu.starterPackIcon, &anim.objectStarter, nullptr},
      {"FirstTimePack", "Icon_Ctystal", &OutMenuUI::ShowFirstTime, &menu.firstTimePackIcon, &anim.objectFirstTime,
       nullptr},
      {"XmasPack", "chest_rare", &OutMenuUI::ShowChristmasPack, &menu.xmasIcon, &anim.objectpromotion, nullptr},
      {"EternalWarPack", "bow0", &OutMenuUI::ShowAngelVsDemon, &menu.eternalWarIcon, nullptr, nullptr},
      {"TodayDeal", "Icon_Gold", &OutMenuUI::ShowTodayDeal, nullptr, &anim.objectDeal, &menu.DailyDealAlert},
      {"TodayTry", "char0", &OutMenuUI::ShowTodayTry, nullptr, &anim.objectTry, &menu.TryFreeAlert},
  };
  float y = 300;
  for (const Offer& o : offerList) {
    auto open = o.open;
    GameObject* slot = Holder(*offers, o.name, {0, y});
    y -= 150;
    if (o.light) {
      auto* light = UIFactory::Sprite(*slot, "Light", "ui_glow", {220, 220}, {0, 0}, 3);
      *o.light = &light->gameObject();
      light->gameObject().SetActive(false);
    }
    auto parts = MenuStyle::Button(
        *slot, o.name + std::string("Button"), "Button_Purple", {130, 130}, {0, 0}, "",
        [m, open] {
          if (m) (m.get()->*open)();
        },
        4, o.icon, 90);
    if (o.badge) *o.badge = MenuStyle::Badge(parts.sprite->gameObject(), "Alert", {50, 50}, 8);
    if (o.icons) *o.icons = slot;
  }
  offers->SetActive(false);
}

MainMenuParts BuildMainMenu(Runtime& rt, GameObject& panels) {
  MainMenuParts out;
  UIPanel* panel = FullScreenPanel(panels, "MainMenu", 0);
  GameObject& go = panel->gameObject();
  out.panel = &go;
  auto* menu = go.AddComponent<OutMenuUI>();
  auto* anim = go.AddComponent<MenuAnimation>();
  out.menu = menu;
  Ref<OutMenuUI> m(menu);
  BuildMenuTitle(rt, go, *anim);
  BuildModeButtons(go, *anim, m);
  BuildSaveProblemStrip(go);
  BuildToolBar(go, *menu, *anim, m);
  BuildOffers(go, *menu, *anim, m);
  // The back key on the main menu asks before it ends the game.
  ConfirmDialog* quit = ConfirmDialog::Build(go, "QuitConfirm", "Quit the game?", "Quit", "Stay", 60);
  Runtime* game = &rt;
  quit->onYes = [game] { game->RequestQuit(0); };
  Ref<ConfirmDialog> quitRef(quit);
  UIBackHandler::Add(
      go,
      [quitRef] {
        if (quitRef) quitRef->Show();
      },
      UIBackHandler::Layer::Screen);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Daily reward (panel 1)

// One cell a day of the cycle: its highlight, frame, prize and the claimed mark.
void BuildDayCells(GameObject& w, DailyRewardUI& ui, PanelAnimations& anims, const std::string& lastLabel) {
  const int n = static_cast<int>(ui.prize.size());
  const float gap = 224;
  for (int i = 0; i < n; ++i) {
    int p = ui.prize[static_cast<std::size_t>(i)];
    bool last = i + 1 == n;
    Vector2 pos{(static_cast<float>(i) - (n - 1) * 0.5f) * gap, 0};
    GameObject* cellHolder = Holder(w, "Day" + std::to_string(i + 1), pos);
    auto* glow = UIFactory::Sprite(*cellHolder, "Highlight", "ui_glow", {330, 360}, {0, 0}, 2);
    auto* pulse = glow->gameObject().AddComponent<TweenAlpha>();
    pulse->from = 0.35f;
    pulse->to = 1;
    pulse->duration = 0.8f;
    pulse->style = UITweener::Style::PingPong;
    pulse->method = UITweener::Method::EaseInOut;
    pulse->SetEnabled(false);
    ui.days.push_back(pulse);
    auto* cell = UIFactory::Sprite(*cellHolder, "Cell", last ? "ui_slot_purple" : "panel_dark", {206, 250}, {0, 0}, 3);
    cell->type = UISprite::Type::Sliced;
    MenuStyle::Title(cell->gameObject(), "DayLabel", "DAY " + std::to_string(i + 1), MenuStyle::kSmallSize, {0, 96}, 8,
                     MenuStyle::kGold);
    std::string icon = p == 0 ? "chest_rare" : (p > 0 ? "Icon_Gold" : "Icon_Ctystal");
    Vector2 iconSize = p == 0 ? Vector2{160, 145} : Vector2{104, 104};
    UIFactory::Sprite(cell->gameObject(), "Icon", icon, iconSize, {0, 8}, 5);
    UILabel* label = MenuStyle::Title(cell->gameObject(), "Prize", last ? lastLabel : DailyRewardUI::PrizeText(p),
                                      last ? MenuStyle::kSmallSize : MenuStyle::kBodySize, {0, -80}, 8);
    ui.lbPrize.push_back(label);
    auto* mark = UIFactory::Sprite(*cellHolder, "Mark", "Tick_Icon", {80, 80}, {0, 0}, 7);
    mark->type = UISprite::Type::Sliced;
    mark->gameObject().SetActive(false);
    ui.checkItem.push_back(mark);
    TweenScale* pop = MenuStyle::PopIn(*cellHolder, 0.3f);
    anims.tweener.push_back(pop);
  }
}

// While due: the two ways to claim.
void BuildClaimButtons(GameObject& w, DailyRewardUI& ui, PanelAnimations& anims) {
  GameObject* claim = Holder(w, "ClaimButtons", {0, -255});
  Ref<DailyRewardUI> self(&ui);
  MenuStyle::Button(
      *claim, "ClaimButton", "Button_Claim_Yellow", {400, 124}, {-240, 0}, "CLAIM",
      [self] {
        if (self) self->Claim();
      },
      4);
  MenuStyle::Button(
      *claim, "ClaimX2Button", "Button_Green", {400, 124}, {240, 0}, "CLAIM x2",
      [self] {
        if (self) self->ClaimX2();
      },
      4, "Button_Video", 84);
  anims.tweener.push_back(MenuStyle::PopIn(*claim, 0.3f));
  ui.claimGroup = claim;
}

// Otherwise: when the next prize comes, and a way out.
void BuildNextReward(GameObject& w, DailyRewardUI& ui, PanelsController* controller) {
  GameObject* next = Holder(w, "NextReward", {0, -255});
  ui.nextRewardGroup = next;
  ui.lbNextReward = MenuStyle::Title(*next, "Countdown", DailyRewardUI::NextRewardText(0), MenuStyle::kBodySize, {0, 0},
                                     4, MenuStyle::kCream);
  Ref<PanelsController> panelsRef(controller);
  MenuStyle::Button(
      *next, "CloseButton", "Button_Close", {110, 110}, {790, 340 + 255}, "",
      [panelsRef] {
        if (panelsRef) panelsRef->ShowOutMenu();
      },
      8);
  next->SetActive(false);
}

GameObject* BuildDailyReward(Runtime& rt, GameObject& panels, PanelsController* controller) {
  UIPanel* panel = FullScreenPanel(panels, "DailyReward", 20);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<DailyRewardUI>();
  ui->controller = controller;
  // Our "Today" and "Tick_Icon" art is drawn at the size it shows on the cell.
  // Our "Today" art is the frame of a day cell (its ribbon carries the day's name) and
  // "Tick_Icon" a stamp over the prize: both drawn a tenth larger than their natural size.
  ui->markScale = 1.1f;

  std::string error, lastLabel;
  if (auto cycle = DailyRewardCycle::Load(rt.contentDir(), error)) {
    ui->prize = cycle->prizes;
    lastLabel = cycle->lastDayLabel;
  } else {
    // No cycle, no cells: the panel never opens by itself and a claim pays nothing.
    Log::Error("content: {}", error);
  }

  MenuStyle::Dim(go, "Dim", 0);
  go.AddComponent<UIFitWidth>()->width = 1660;  // the window with its seven days
  auto* anims = go.AddComponent<PanelAnimations>();
  anims->delayTime = 0.06f;
  UISprite* window = MenuStyle::Window(go, "Window", "DAILY REWARD", {1660, 760}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  anims->tweener.push_back(MenuStyle::PopIn(w, 0.35f, 0.7f));
  MenuStyle::Text(w, "Subtitle", "Come back every day - the prizes grow!", MenuStyle::kBodySize, {0, 235}, 4,
                  MenuStyle::kMuted);

  BuildDayCells(w, *ui, *anims, lastLabel);
  BuildClaimButtons(w, *ui, *anims);
  BuildNextReward(w, *ui, controller);
  // Back leaves the prize waiting: the main menu's button keeps its badge until it is claimed.
  Ref<PanelsController> panelsRef(controller);
  UIBackHandler::Add(go, [panelsRef] {
    if (panelsRef) panelsRef->ShowOutMenu();
  });
  return &go;
}

// ---------------------------------------------------------------------------------------------
// Settings (panel 2)

GameObject* BuildSettings(GameObject& panels, PanelsController* controller) {
  UIPanel* panel = FullScreenPanel(panels, "Settings", 20);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<SettingUI>();
  ui->controller = controller;
  MenuStyle::Dim(go, "Dim", 0);
  auto* anims = go.AddComponent<PanelAnimations>();
  UISprite* window = MenuStyle::Window(go, "Window", "SETTINGS", {1120, 780}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  anims->tweener.push_back(MenuStyle::PopIn(w, 0.35f, 0.7f));
  Ref<SettingUI> self(ui);

  struct Row {
    const char* name;
    const char* icon;
    const char* caption;
    const char* sprite;
    float width;
    void (SettingUI::*tap)();
  };
  const Row rows[] = {
      {"Sound", "icon_sound_on", "Sound", "Green_Button", 300, &SettingUI::Sound},
      {"Music", "icon_music_on", "Music", "Green_Button", 300, &SettingUI::Music},
      {"Blood", "icon_blood", "Blood", "Button_Orange", 420, &SettingUI::Blood},
      {"Language", "icon_language", "Language", "Button_Blue", 300, &SettingUI::Language},
  };
  float y = 240;
  for (const Row& r : rows) {
    GameObject* row = Holder(w, std::string(r.name) + "Row", {0, y});
    y -= 116;
    auto* icon = UIFactory::Sprite(*row, "Icon", r.icon, {96, 96}, {-420, 0}, 4);
    UILabel* caption = MenuStyle::Title(*row, "Caption", r.caption, MenuStyle::kBodySize, {-350, 0}, 4);
    caption->pivot = UIPivot::Left;
    auto tap = r.tap;
    auto parts = MenuStyle::Button(
        *row, std::string(r.name) + "Button", r.sprite, {r.width, 108}, {400 - r.width * 0.5f, 0}, "-",
        [self, tap] {
          if (self) (self.get()->*tap)();
        },
        4);
    if (std::string_view(r.name) == "Sound") {
      ui->lbSound = parts.label;
      ui->sprSound = parts.sprite;
      ui->iconSound = icon;
    } else if (std::string_view(r.name) == "Music") {
      ui->lbMusic = parts.label;
      ui->sprMusic = parts.sprite;
      ui->iconMusic = icon;
    } else if (std::string_view(r.name) == "Blood") {
      // "Blood: MEDIUM" is the longest caption of a button sized for "Blood: LOW".
      parts.label->SetOverflow(UILabel::Overflow::ShrinkContent);
      parts.label->SetMaxLineCount(1);
      parts.label->SetSize(r.width - 56, 70);
      parts.label->SetMinFontSize(26);
      ui->lbBlood = parts.label;
    } else {
      ui->lbLanguage = parts.label;
    }
    anims->tweener.push_back(MenuStyle::PopIn(*row, 0.25f, 0.4f));
  }
  auto privacy = MenuStyle::Button(
      w, "PrivacyButton", "Button_Purple", {560, 108}, {0, -228}, "Privacy Options",
      [self] {
        if (self) self->OnCornfirmAds();
      },
      4, "icon_privacy", 76);
  ui->gdprBtn = &privacy.sprite->gameObject();
  // The foot of the window: a thin rule and the game's mark.
  // Both inside the frame's border, clear of the privacy button.
  UIFactory::Sprite(w, "Rule", "white", {900, 3}, {0, -298}, 3)->SetColor({1, 1, 1, 0.12f});
  if (auto* mark = UIFactory::Sprite(w, "Mark", "logo_quorvel", {132, 44}, {0, -328}, 4); mark) mark->SetAlpha(0.8f);
  MenuStyle::Button(
      w, "CloseButton", "Button_Close", {110, 110}, {540, 380}, "",
      [self] {
        if (self) self->Close();
      },
      8);
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  return &go;
}

// ---------------------------------------------------------------------------------------------
// Campaign map (panel 5)

// Section k sits where the map's position for world k brings it to the middle of the view.
float SectionX(int world) { return -CampaignUI::kWorldPositions[static_cast<std::size_t>(world)]; }

GridLevelItem* BuildWorldSection(GameObject& content, int world, std::vector<Ref<GameObject>>& covers) {
  const Vector2 frameSize{1480, 780};
  GameObject* section = Holder(content, "World" + std::to_string(world), {SectionX(world), 0});
  auto* grid = section->AddComponent<GridLevelItem>();
  UISprite* frame = MenuStyle::Window(*section, "Frame", "", frameSize, {0, 0}, 1);
  frame->gameObject().GetComponent<UITouchArea>()->SetEnabled(false);  // drags on it scroll the map
  auto* ribbon = UIFactory::Sprite(*section, "TitlePlaque", "panel_header", {900, 112}, {0, frameSize.y * 0.5f}, 2);
  ribbon->type = UISprite::Type::Sliced;
  grid->lbTitle = MenuStyle::Title(ribbon->gameObject(), "Title", "WORLD", MenuStyle::kHeaderSize - 6, {0, 6}, 3);
  // Long world names ("WORLD 2 - Sunscorch Dunes") shrink to the plaque, between its ends.
  grid->lbTitle->SetOverflow(UILabel::Overflow::ShrinkContent);
  grid->lbTitle->SetMaxLineCount(1);
  grid->lbTitle->SetSize(720, 80);
  grid->lbTitle->SetMinFontSize(30);
  // Stars earned in the world, in a pill under the plaque's right end.
  auto* pill = UIFactory::Sprite(*section, "StarsPill", "panel_dark", {230, 66}, {590, 318}, 2);
  pill->type = UISprite::Type::Sliced;
  UIFactory::Sprite(pill->gameObject(), "StarIcon", "ui_campain_box_star_yellow", {50, 50}, {-78, 2}, 3);
  grid->lbStars =
      MenuStyle::Title(pill->gameObject(), "Stars", "0 / 0", MenuStyle::kSmallSize, {22, 2}, 3, MenuStyle::kGold);

  UIGrid* layout = UIFactory::Grid(*section, "Levels", 196, 160, kLevelColumns, {0, -40});
  layout->pivot = UIPivot::Center;
  grid->grid = layout;
  for (int j = 0; j < kLevelButtonsPerWorld; ++j) {
    std::string name = "Level_" + std::to_string(world) + "_" + std::to_string(j + 1);
    auto* box = UIFactory::Sprite(layout->gameObject(), name, "ui_campain_box_map_locked", {148, 148}, {0, 0}, 4);
    box->type = UISprite::Type::Sliced;
    GameObject& b = box->gameObject();
    auto* item = b.AddComponent<LevelItem>();
    auto* button = b.AddComponent<UIButton>();
    Ref<LevelItem> itemRef(item);
    button->onClick.Subscribe([itemRef] {
      if (!itemRef) return;
      if (GameData* data = GameData::instance(); data && itemRef->unlocked) data->PlayClickButtonSound();
      itemRef->ClickItem();
    });
    item->sprItem = box;
    item->lbLevel = MenuStyle::Title(b, "Number", std::to_string(j + 1), 56, {0, 14}, 6);
    for (int s = 0; s < 3; ++s) {
      float sx = (static_cast<float>(s) - 1) * 40;
      float sy = s == 1 ? -46.f : -40.f;  // the middle star sits a little lower, on an arc
      item->sprStar.push_back(
          UIFactory::Sprite(b, "Star" + std::to_string(s), "ui_campain_box_star_gray", {40, 40}, {sx, sy}, 6));
    }
    auto* lock = UIFactory::Sprite(b, "Lock", "ui_lock", {64, 64}, {0, 10}, 6);
    item->lockIcon = &lock->gameObject();
    grid->items.push_back(item);
  }

  // Over a world that is still locked: its picture, dimmed, under a padlock.
  GameObject* cover = Holder(*section, "Cover", {0, 0});
  auto* shade = UIFactory::Sprite(*cover, "Shade", "white", frameSize - Vector2{44, 44}, {0, 0}, 10);
  shade->SetColor({0.05f, 0.06f, 0.15f, 0.9f});
  auto* art = UIFactory::Sprite(*cover, "Picture", "world_cover" + std::to_string(world), {700, 404}, {0, 40}, 11);
  art->SetColor({0.6f, 0.6f, 0.66f, 1});
  UIFactory::Sprite(*cover, "Lock", "ui_lock", {150, 150}, {0, 40}, 12);
  MenuStyle::Title(*cover, "Hint", "Finish World " + std::to_string(world) + " to unlock", MenuStyle::kBodySize,
                   {0, -250}, 12, MenuStyle::kCream);
  cover->SetActive(false);
  covers.push_back(cover);
  return grid;
}

GameObject* BuildCampaignMap(GameObject& panels, PanelsController* controller) {
  UIPanel* panel = FullScreenPanel(panels, "CampaignMap", 10);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<CampaignUI>();
  ui->controller = controller;
  auto* art = MenuStyle::Dim(go, "MapArt", 0, {0.03f, 0.04f, 0.12f, 0.45f});
  art->gameObject().GetComponent<UITouchArea>()->SetEnabled(false);
  ui->mapVerPixel = &art->gameObject();

  // Wide enough for any phone; the content's span below keeps every world reachable.
  const Vector2 viewSize{4200, 900};
  UIScrollView* view = UIFactory::ScrollView(go, "MapView", viewSize, {0, -50}, 11, UIScrollView::Movement::Horizontal);
  // A world's frame and the arrows beside it.
  view->gameObject().AddComponent<UIFitWidth>()->width = 1700;
  view->momentumDamping = 4;
  GameObject& content = view->content()->gameObject();
  ui->contentMap = &content;
  ui->scrollView = view;
  // An invisible widget from half a view before the first world to half a view past the last,
  // so that each world's position lies within the scroll bounds.
  float left = -viewSize.x * 0.5f, right = SectionX(kWorldCount - 1) + viewSize.x * 0.5f;
  auto* span = Holder(content, "Span", {left, 0})->AddComponent<UIWidget>();
  span->pivot = UIPivot::Left;
  span->SetSize(right - left, 10);
  for (int k = 0; k < kWorldCount; ++k) ui->maps.push_back(BuildWorldSection(content, k, ui->lockMaps));

  Ref<CampaignUI> self(ui);
  // The controls draw (and take touches) above the map's view, which covers the whole screen.
  GameObject& controls = UIFactory::Panel(go, "MapControls", 12)->gameObject();
  GameObject* back = Holder(controls, "BackHolder", {0, 0});
  auto* backAnchor = back->AddComponent<UIAnchor>();
  backAnchor->side = UIAnchor::Side::TopLeft;
  backAnchor->offset = {95, -95};
  MenuStyle::Button(
      *back, "BackButton", "Button_Back", {130, 130}, {0, 0}, "",
      [self] {
        if (self) self->Close();
      },
      20);
  for (int side = -1; side <= 1; side += 2) {
    GameObject* holder = Holder(controls, side < 0 ? "PreviousWorldHolder" : "NextWorldHolder", {0, 0});
    auto* a = holder->AddComponent<UIAnchor>();
    a->side = side < 0 ? UIAnchor::Side::Left : UIAnchor::Side::Right;
    a->offset = {side < 0 ? 80.f : -80.f, -50};
    auto parts = MenuStyle::Button(
        *holder, side < 0 ? "PreviousWorld" : "NextWorld", "Button_Back", {110, 110}, {0, 0}, "",
        [self, side] {
          if (!self) return;
          if (side < 0)
            self->PreviousWorld();
          else
            self->NextWorld();
        },
        20);
    if (side > 0) parts.sprite->flip = UISprite::Flip::Horizontally;
    (side < 0 ? ui->previousWorldButton : ui->nextWorldButton) = holder;
  }
  auto* anims = go.AddComponent<PanelAnimations>();
  anims->tweener.push_back(FadeIn(view->gameObject(), 0.25f));
  UIBackHandler::Add(go, [self] {
    if (self) self->Close();
  });
  return &go;
}

}  // namespace

void BuildMenuScene(Runtime& rt) {
  MenuStyle::EnsureArt(rt);

  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = MenuStyle::kNight;

  // The long-lived layers, on the first menu of the run.
  BuildAnimatedBackground(rt);
  VictorySpinUI::Register(rt);  // the modes' reward screens ride on the shop layer
  HollidayBoxRewardUI::Register(rt);
  if (!ShopUI::instance()) BuildShopLayer(rt);

  UIRoot* root = UIFactory::Root(rt, "MenuUI");
  GameObject& ui = root->gameObject();
  // Made before the panels: its entry step must run before the main menu's.
  auto* controller = UIFactory::Group(ui, "MenuController")->AddComponent<PanelsController>();
  GameObject* panels = UIFactory::Group(ui, "Panels");

  MainMenuParts main = BuildMainMenu(rt, *panels);
  main.menu->panels = controller;
  GameObject* daily = BuildDailyReward(rt, *panels, controller);
  GameObject* settings = BuildSettings(*panels, controller);
  GameObject* missions = &BuildDailyMissions(*panels, controller)->gameObject();
  // The missions button, hidden among the screens still to come, now has its screen.
  if (GameObject* missionsButton = main.panel->FindChild("BottomBar/Grid/MissionsButtonHolder"))
    missionsButton->SetActive(true);
  GameObject* armory = &BuildArmory(rt, *panels, controller)->gameObject();
  // The armory's button, hidden among the screens still to come, now has its screen.
  if (GameObject* armoryButton = main.panel->FindChild("BottomBar/Grid/ArmoryButtonHolder"))
    armoryButton->SetActive(true);
  GameObject* map = BuildCampaignMap(*panels, controller);
  for (GameObject* p : {main.panel, daily, settings, missions, armory, map}) controller->panels.push_back(p);
  for (GameObject* p : {daily, settings, missions, armory, map}) p->SetActive(false);

  // Overlays over the panels, hidden until opened.
  GameObject* overlays = UIFactory::Group(ui, "Overlays");
  main.menu->todayTryUI = BuildTodayTryOverlay(*overlays);
  BuildMenuOffers(*overlays, *main.panel, *main.menu);
  Runtime* runtime = &rt;
  main.menu->offers.leaderboards = [runtime] { Leaderboards::Show(*runtime); };
}

}  // namespace game
