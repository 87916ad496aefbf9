/*
 * Builds the survival match scene on top of the stage shared with other match modes.
 * BuildSurvivalScene creates the SurvivalMode component, then the in-game, pregame, pause and
 * result screens, and links them both ways: each screen points to the mode and the mode to each
 * screen. Buttons and back handlers on the pregame and result screens call methods of their screen
 * through checked references. Both of those screens are built hidden. FinishMatchStage comes last,
 * when the mode has all its links.
 */
#include "scenes/SurvivalScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "menus/MenuStyle.h"
#include "modes/CampaignAutoplay.h"
#include "modes/SurvivalIngameUI.h"
#include "modes/SurvivalMode.h"
#include "modes/SurvivalPauseUI.h"
#include "modes/SurvivalPostGameUI.h"
#include "modes/SurvivalPregameUI.h"
#include "profile/GameData.h"
#include "profile/LaunchSettings.h"
#include "scenes/MatchStage.h"

namespace game {

using namespace engine;

namespace {

// Screen depths, as the campaign scene's (all below the shop layer's reward screens).
constexpr int kPregameDepth = 20;
constexpr int kPostGameDepth = 40;

// Shrinks its object so that `width` virtual pixels fit the screen's width (4:3 leaves 1440),
// never grows it; follows the screen when its shape changes.
class FitToWidth : public Component {
 public:
  // Zero means not set yet, and Fit then does nothing. That matters because the width is assigned
  // only after AddComponent returns, so an early OnEnable may find it empty; a later Update does
  // the fitting.
  float width = 0;
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit() {
    const float screen = runtime().ui().virtualSize().x;
    // Skips the work while the screen's width is unchanged. The width test returns before
    // lastScreen_ is stored, so a call made too early does not block the real one. Changing
    // `width` after a fit has no effect until the screen changes too.
    if (screen == lastScreen_ || width <= 0) return;
    lastScreen_ = screen;
    // The 40 leaves a margin of 20 on each side. With a width of 1540, a 1440 screen gives 1400 /
    // 1540, about 0.91, and from 1580 upwards the scale stays at 1.
    const float k = std::min(1.f, (screen - 40) / width);
    transform().SetLocalScale({k, k, 1});
  }
  // No real screen has this width, so the first valid call always fits.
  float lastScreen_ = -1;
};

// ---------------------------------------------------------------------------------------------
// Pregame: the level, the world's name and picture, play and back.

SurvivalPregameUI* BuildPregame(GameObject& root, SurvivalMode* mode) {
  // Builds the screen and hands its labels and picture to the SurvivalPregameUI component. The
  // level and world texts start empty and the picture starts as world_cover0, as placeholders for
  // that component's fields. Returns the component with its object inactive.
  UIPanel* panel = UIFactory::Panel(root, "Pregame", kPregameDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<SurvivalPregameUI>();
  ui->survival = mode;
  MenuStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.06f, 0.5f});
  UISprite* window = MenuStyle::Window(go, "Window", "SURVIVAL", {1100, 720}, {0, -50}, 1);
  GameObject& w = window->gameObject();
  MatchPopWhenShown(w);
  ui->lbLevel = MenuStyle::Title(w, "Level", "", MenuStyle::kHeaderSize, {0, 232}, 4, MenuStyle::kGold);
  UISprite* frame = MatchSliced(w, "PictureFrame", "panel_dark", {640, 330}, {0, 10}, 2);
  ui->sprWorld = UIFactory::Sprite(frame->gameObject(), "Picture", "world_cover0", {600, 290}, {0, 0}, 3);
  ui->lbWorld = MenuStyle::Title(w, "World", "", MenuStyle::kBodySize, {0, -180}, 4, MenuStyle::kCream);

  // The handlers below capture this reference, not the raw pointer, so a press that arrives after
  // the screen is destroyed is ignored.
  Ref<SurvivalPregameUI> self(ui);
  MenuStyle::Button(
      w, "BackButton", "Button_Back", {120, 120}, {-470, 290}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  auto play = MenuStyle::Button(
      w, "StartButton", "Button_Green", {440, 130}, {0, -290}, "PLAY",
      [self] {
        if (self) self->StartPlayGame();
      },
      6, "Button_Play", 96);
  play.label->SetFontSize(56);
  // The back action does the same as the window's own back button.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->BackToMenu();
      },
      UIBackHandler::Layer::Screen);
  go.SetActive(false);
  return ui;
}

// ---------------------------------------------------------------------------------------------
// Result

void BuildPostGameHeadline(GameObject& go, GameObject& w, SurvivalPostGameUI& ui) {
  // Created under the whole panel, so its offset of 40 is measured from there and not from the
  // window; it is moved under the win group at the end.
  GameObject* winFx = UIFactory::Group(go, "WinFx", {0, 40});
  auto* rays = UIFactory::Sprite(*winFx, "Rays", "ui_rays", {1500, 1500}, {0, 0}, 1);
  rays->SetAlpha(0.5f);
  auto* spin = rays->gameObject().AddComponent<TweenRotation>();
  spin->from = 0;
  // A full turn ends at the angle where it began, so the loop has no visible jump. At 40 seconds a
  // turn the rays move 9 degrees per second.
  spin->to = -360;
  spin->duration = 40;
  spin->style = UITweener::Style::Loop;
  spin->PlayForward();

  GameObject* win = UIFactory::Group(w, "LeftWin", {0, 400});
  MatchSliced(*win, "Ribbon", "panel_header", {620, 118}, {0, 0}, 3);
  MenuStyle::Title(*win, "Title", "VICTORY", 64, {0, 8}, 5, MenuStyle::kGold);
  // Takes the same place as the win group, so only one of the two should be active at a time. The
  // ribbon is the same sprite tinted grey.
  GameObject* lose = UIFactory::Group(w, "LeftLose", {0, 400});
  MatchSliced(*lose, "Ribbon", "panel_header", {620, 118}, {0, 0}, 3)->SetColor({0.55f, 0.55f, 0.6f, 1});
  MenuStyle::Title(*lose, "Title", "DEFEAT", 64, {0, 8}, 5, MenuStyle::kCream);
  ui.LeftWin = win;
  ui.LeftLose = lose;
  // The rays go with the win.
  winFx->transform().SetParent(&win->transform(), true);
}

// The player's archer in its gear, on the left.
void BuildPostGameArcher(GameObject& w, SurvivalPostGameUI& ui) {
  UISprite* stand = MatchSliced(w, "PosLeft", "panel_dark", {420, 520}, {-520, 40}, 3);
  GameObject& st = stand->gameObject();
  ui.lbLevel = MenuStyle::Title(st, "Level", "", MenuStyle::kBodySize, {0, 210}, 5, MenuStyle::kGold);
  // The figure draws above the stand; its portrait and bow stand in when it cannot be built.
  GameObject* figure = UIFactory::Group(st, "Figure", {0, -40});
  // The view is 480 high and centred 40 below the stand's middle, so its top is at 200, under the
  // centre of the level label at 210. Depth 6 puts it over the stand at 3 and the portrait at 5.
  auto* view = figure->AddComponent<UIRendererView>();
  view->depth = 6;
  view->SetSize(400, 480);
  ui.posLeft = figure;
  ui.displayOutfit = UIFactory::Sprite(st, "Outfit", "char0", {300, 300}, {-20, -10}, 5);
  ui.displayBow = UIFactory::Sprite(st, "Bow", "bow0", {150, 150}, {110, -150}, 6);
}

// The match's counters and totals on the right.
void BuildPostGameStats(GameObject& w, SurvivalPostGameUI& ui) {
  UISprite* stats = MatchSliced(w, "Stats", "panel_dark", {760, 400}, {220, 100}, 3);
  GameObject& st = stats->gameObject();
  MenuStyle::Title(st, "Title", "MATCH", MenuStyle::kBodySize, {0, 160}, 5, MenuStyle::kCream);
  struct Stat {
    const char* name;
    const char* icon;
    const char* caption;
    // A pointer to the member of SurvivalPostGameUI that this row fills, which lets one loop set
    // four different fields.
    Ref<UILabel> SurvivalPostGameUI::*label;
  };
  // The icon strings are passed to the sprite factory exactly as written, so respelling one here
  // would ask for a different sprite.
  const Stat statRows[] = {
      {"Kills", "killlll", "Kills", &SurvivalPostGameUI::lbKill},
      {"Headshots", "headshotttt", "Headshots", &SurvivalPostGameUI::lbHeadshot},
      {"Damage", "damageee", "Damage", &SurvivalPostGameUI::lbDamage},
      {"Arrows", "arrwww", "Arrows", &SurvivalPostGameUI::lbArrow},
  };
  // Rows are 76 apart, at 80, 4, -72 and -148. The last icon, 60 high, ends at -178, inside the
  // panel's lower edge at -200; a fifth row would not fit.
  float y = 80;
  for (const Stat& r : statRows) {
    UIFactory::Sprite(st, std::string(r.name) + "Icon", r.icon, {60, 60}, {-300, y}, 5);
    MatchLeftText(st, std::string(r.name) + "Caption", r.caption, MenuStyle::kSmallSize, {-250, y}, 5);
    UILabel* value = MenuStyle::Title(st, r.name, "0", MenuStyle::kBodySize, {300, y}, 5);
    // Anchored on the right, so longer numbers grow to the left and the column stays aligned at x
    // = 300.
    value->pivot = UIPivot::Right;
    ui.*(r.label) = value;
    y -= 76;
  }
  UISprite* totals = MatchSliced(w, "Totals", "panel_dark", {760, 110}, {220, -170}, 3);
  GameObject& tt = totals->gameObject();
  UIFactory::Sprite(tt, "GoldIcon", "Icon_Gold", {72, 72}, {-300, 0}, 5);
  ui.lbGoldGet = MatchLeftText(tt, "Gold", "0", 56, {-250, 2}, 5);
  ui.lbGoldGet->SetColor(MenuStyle::kGold);
  // Icon and amount share one group so that the result screen can show or hide them together
  // through rewardDiamondOnWin.
  GameObject* diamonds = UIFactory::Group(tt, "Diamonds", {100, 0});
  UIFactory::Sprite(*diamonds, "Icon", "Icon_Ctystal", {72, 72}, {0, 0}, 5);
  ui.lbDiamondGet = MatchLeftText(*diamonds, "Value", "0", 56, {50, 2}, 5);
  ui.lbDiamondGet->SetColor({0.6f, 0.9f, 1, 1});
  ui.rewardDiamondOnWin = diamonds;
}

// Lays out the bottom row of the result window. The buttons reach from -752 to 710, within the
// window's half width of 770, so there is little room to widen one.
void BuildPostGameButtons(GameObject& w, SurvivalPostGameUI& ui) {
  Ref<SurvivalPostGameUI> self(&ui);
  // `op` is the method of SurvivalPostGameUI that the button calls. `w` is captured by reference,
  // which is fine only because this helper is used inside this function; the click handler
  // outlives it and so copies `self` and `op`.
  auto button = [&w, self](const char* name, const char* sprite, Vector2 size, Vector2 pos, const char* text,
                           void (SurvivalPostGameUI::*op)(), const char* icon = nullptr, float iconSize = 80) {
    return MenuStyle::Button(
        w, name, sprite, size, pos, text,
        [self, op] {
          if (SurvivalPostGameUI* s = self.get()) (s->*op)();
        },
        8, icon ? icon : "", iconSize);
  };
  button("MenuButton", "Button_Back", {124, 124}, {-690, -320}, "", &SurvivalPostGameUI::BackToMenu);
  button("GiftButton", "Button_Purple", {230, 116}, {-500, -320}, "GIFT", &SurvivalPostGameUI::OpenGift, "chest_common",
         90);
  button("MoreGoldButton", "Button_Claim_Yellow", {290, 116}, {-230, -320}, "MORE", &SurvivalPostGameUI::GetMoreCoins,
         "Button_Video");
  button("ArmoryButton", "Button_Orange", {230, 116}, {40, -320}, "ARMORY", &SurvivalPostGameUI::LoadArmory);
  button("ShopButton", "Button_Purple", {200, 116}, {270, -320}, "SHOP", &SurvivalPostGameUI::LoadShop);
  // The three ways on to a new match share one place; the result shows one of them.
  ui.NextLevelButton = &button("NextLevelButton", "Button_Green", {300, 116}, {560, -320}, "NEXT",
                               &SurvivalPostGameUI::ContinueSurvival, "Button_Play")
                            .sprite->gameObject();
  // The button value returned by the helper is a temporary, but gameObject() refers to the scene
  // object itself, so the stored address does not depend on the temporary. All three buttons call
  // ContinueSurvival and differ only in caption, colour and icon.
  ui.ReplayButton =
      &button("ReplayButton", "Button_Orange", {300, 116}, {560, -320}, "REPLAY", &SurvivalPostGameUI::ContinueSurvival)
           .sprite->gameObject();
  ui.ContinueButton = &button("ContinueButton", "Button_Green", {300, 116}, {560, -320}, "CONTINUE",
                              &SurvivalPostGameUI::ContinueSurvival)
                           .sprite->gameObject();
}

// Builds the result screen, with the four helpers below each filling their share of the
// component's fields. Returns it inactive, like the pregame.
SurvivalPostGameUI* BuildPostGame(GameObject& root, SurvivalMode* mode) {
  UIPanel* panel = UIFactory::Panel(root, "PostGame", kPostGameDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<SurvivalPostGameUI>();
  ui->survival = mode;
  MenuStyle::Dim(go, "Dim", 0);
  UISprite* window = MenuStyle::Window(go, "Window", "", {1540, 820}, {0, -60}, 2);
  GameObject& w = window->gameObject();
  MatchPopWhenShown(w, 0.4f, 0.6f);
  // The whole screen shrinks on narrow screens (the window's own scale belongs to its pop-in;
  // the dim is far wider than any screen).
  go.AddComponent<FitToWidth>()->width = 1540;
  // The headline also gets the panel, because its rays are first placed relative to the whole
  // screen.
  BuildPostGameHeadline(go, w, *ui);
  BuildPostGameArcher(w, *ui);
  BuildPostGameStats(w, *ui);
  BuildPostGameButtons(w, *ui);
  Ref<SurvivalPostGameUI> self(ui);
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->BackToMenu();
      },
      UIBackHandler::Layer::Screen);
  go.SetActive(false);
  return ui;
}

}  // namespace

// Creates the stage first, since the screens hang from its UI object and the in-game screen takes
// its controller. The mode comes next because each screen is given a pointer to it.
void BuildSurvivalScene(Runtime& rt) {
  const MatchStage stage = BuildMatchStage(rt, "SurvivalUI");
  GameObject& ui = *stage.ui;

  GameObject* modeGo = rt.CreateGameObject("SurvivalMode");
  auto* mode = modeGo->AddComponent<SurvivalMode>();
  // A picture per world: the catalogue's, or the world's cover art.
  if (GameData* data = GameData::instance())
    for (int w = 0; w < data->GetWorldCount(); ++w) {
      const auto i = static_cast<std::size_t>(w);
      // The catalogue may be shorter than the world count or hold empty names, and both cases fall
      // back to the cover. With three worlds and a catalogue of two entries whose second is empty,
      // the list is the first entry, world_cover1 and world_cover2.
      mode->worldSprs.push_back(i < data->sprBgCircle.size() && !data->sprBgCircle[i].empty()
                                    ? data->sprBgCircle[i]
                                    : "world_cover" + std::to_string(w));
    }
  // The shared builder makes the object and calls back for the mode's own component, which is
  // linked to the mode before it is returned.
  mode->ingame = BuildMatchIngame(rt, ui, stage.controller, [mode](GameObject& go) {
    auto* screen = go.AddComponent<SurvivalIngameUI>();
    screen->survival = mode;
    return screen;
  });
  BuildMatchEffects(ui, mode);
  mode->pregame = BuildPregame(ui, mode);
  // Filled in by the callback through a reference to this local. That works only if
  // BuildMatchPause runs the callback before it returns, as `pause` is read straight afterwards.
  SurvivalPauseUI* pause = nullptr;
  BuildMatchPause(ui, [mode, &pause](GameObject& go) {
    pause = go.AddComponent<SurvivalPauseUI>();
    pause->survival = mode;
    return pause;
  });
  mode->pausegame = pause;
  mode->postgame = BuildPostGame(ui, mode);
  // Runs last because the mode's screens and world pictures are all set by then.
  FinishMatchStage(rt, stage, mode);
}

void RegisterSurvivalScene(Runtime& rt) {
  rt.scenes().Register("gameplay-survival", BuildSurvivalScene);
  if (rt.Service<LaunchSettings>().autoplay) CampaignAutoplay::Install(rt);
}

}  // namespace game
