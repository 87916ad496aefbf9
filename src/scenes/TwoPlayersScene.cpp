// The two-player scene as an editor would have saved it. Layout in virtual pixels (1080 high,
// origin at the screen centre); the long-lived layers come from the menu, or are built here the
// same way when a run opens this scene first.
#include "scenes/TwoPlayersScene.h"

#include <string>

#include "duel/AutoplayBot.h"
#include "duel/DragScreen.h"
#include "duel/FloatingTextController.h"
#include "duel/GameBounder.h"
#include "duel/ParticlesController.h"
#include "duel/PlayerController.h"
#include "duel/SpawnGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/MenuStyle.h"
#include "menus/ShopLayer.h"
#include "menus/ShopUI.h"
#include "modes/HollidayBoxRewardUI.h"
#include "modes/TwoPlayersIngameUI.h"
#include "modes/TwoPlayersMode.h"
#include "modes/TwoPlayersPauseUI.h"
#include "modes/TwoPlayersPostGameUI.h"
#include "modes/TwoPlayersPregameUI.h"
#include "modes/VictorySpinUI.h"
#include "profile/GameData.h"
#include "profile/LaunchSettings.h"
#include "scenes/MenuScene.h"

namespace game {

using namespace engine;

namespace {

constexpr int kDividerDepth = -50;  // above the drag surfaces (-100), below every button
// The screens' panel depths rise in this order so that a later one covers an earlier one still
// active beneath it: the pause at 30 lies over the in-match strips at 10.
constexpr int kIngameDepth = 10;
constexpr int kPregameDepth = 20;
constexpr int kPauseDepth = 30;
constexpr int kPostGameDepth = 40;
// The count of cover pictures, named world_cover0 to world_cover4. Raising it needs a picture for
// each new number.
constexpr int kWorldPictures = 5;
// Where the display archers stand: this far in from each side of the screen.
constexpr float kDisplayInset = 250;
constexpr float kDisplayY = -150;

// Each side's colour for its names, the same on the pregame, in-match and result screens.
const Color kBlue{0.45f, 0.62f, 1, 1};
const Color kRed{1, 0.5f, 0.42f, 1};

// For panels and bars: a sliced sprite keeps its borders at their own size, so one picture serves
// many sizes.
UISprite* Sliced(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 pos,
                 int depth) {
  UISprite* s = UIFactory::Sprite(parent, name, sprite, size, pos, depth);
  s->type = UISprite::Type::Sliced;
  return s;
}

// A bar's background and, from its left end, the fill the screen sizes.
UISprite* Bar(GameObject& parent, const std::string& name, const std::string& fill, Vector2 size, Vector2 leftEnd,
              int depth) {
  // Both pivots are at the left, so the fill starts where the background starts, and a change of
  // its width moves only its right end. The fill is what gets returned, since the background stays
  // as built.
  UISprite* bg = Sliced(parent, name, "bar_bg", size, leftEnd, depth);
  bg->pivot = UIPivot::Left;
  UISprite* f = Sliced(bg->gameObject(), "Fill", fill, size, {0, 0}, depth + 1);
  f->pivot = UIPivot::Left;
  return f;
}

// A display archer's place, in from one side of the screen, with the player's name above it.
GameObject* DisplayAnchor(GameObject& parent, bool left) {
  // The inset changes sign with the side, +250 from the left edge and -250 from the right, so both
  // archers stand equally far in at any screen width. The name, 300 above the anchor, ends up at y
  // 150.
  UIAnchor* a =
      UIFactory::Anchor(parent, left ? "PosLeft" : "PosRight", left ? UIAnchor::Side::Left : UIAnchor::Side::Right,
                        {left ? kDisplayInset : -kDisplayInset, kDisplayY});
  MenuStyle::Title(a->gameObject(), "Name", left ? "PLAYER 1" : "PLAYER 2", MenuStyle::kHeaderSize, {0, 300}, 6,
                   left ? kBlue : kRed);
  return &a->gameObject();
}

// ---- pregame ----

TwoPlayersPregameUI* BuildPregame(GameObject& root, TwoPlayersMode* mode) {
  // The four screen builders share one shape: a panel under the root, the screen's component on
  // it, the link back to the mode, the widgets, and last of all the panel switched off. The
  // returned component is what the mode keeps.
  GameObject& go = UIFactory::Panel(root, "Pregame", kPregameDepth)->gameObject();
  auto* ui = go.AddComponent<TwoPlayersPregameUI>();
  ui->controller = mode;
  MenuStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.06f, 0.3f});
  UISprite* window = MenuStyle::Window(go, "Window", "2 PLAYERS", {820, 700}, {0, -30}, 1);
  GameObject& w = window->gameObject();
  MenuStyle::PopIn(w, 0.35f, 0.7f);
  UISprite* frame = Sliced(w, "PictureFrame", "panel_dark", {600, 360}, {0, 60}, 2);
  ui->bgImage = UIFactory::Sprite(frame->gameObject(), "Picture", "world_cover0", {560, 320}, {0, 0}, 3);
  ui->lbWorldName = MenuStyle::Title(w, "WorldName", "", MenuStyle::kHeaderSize, {0, -160}, 4, MenuStyle::kGold);
  // Filled in number order, so index i is world_cover i. The picture above starts as world_cover0,
  // the entry at index 0.
  for (int i = 0; i < kWorldPictures; ++i) ui->backgrounds.push_back("world_cover" + std::to_string(i));
  // The click handlers below copy this Ref and test it on each call, so a tap that comes after the
  // component is gone does nothing.
  Ref<TwoPlayersPregameUI> self(ui);
  MenuStyle::Button(
      w, "PrevWorld", "Button_Back", {110, 110}, {-370, 60}, "",
      [self] {
        if (self) self->PrevWorld();
      },
      6);
  auto next = MenuStyle::Button(
      w, "NextWorld", "Button_Back", {110, 110}, {370, 60}, "",
      [self] {
        if (self) self->NextWorld();
      },
      6);
  // The back arrow's picture serves for both directions; mirrored, it points to the next world.
  next.sprite->flip = UISprite::Flip::Horizontally;
  auto play = MenuStyle::Button(
      w, "StartButton", "Button_Green", {420, 124}, {0, -272}, "PLAY",
      [self] {
        if (self) self->StartGame();
      },
      6, "Button_Play", 92);
  play.label->SetFontSize(54);
  // Anchored to the panel and not to the window, so the button keeps to the screen's corner and
  // takes no part in the window's pop-in. At 95 in with a size of 130, its edges are 30 from the
  // screen's edges.
  GameObject* back = &UIFactory::Anchor(go, "BackHolder", UIAnchor::Side::TopLeft, {95, -95})->gameObject();
  MenuStyle::Button(
      *back, "BackButton", "Button_Back", {130, 130}, {0, 0}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  // The back key calls the same method as the button above, so both ways out do the same work.
  // Change them together.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->BackToMenu();
      },
      UIBackHandler::Layer::Screen);
  ui->posLeft = DisplayAnchor(go, true);
  ui->posRight = DisplayAnchor(go, false);
  // Switched off only after the widgets are in place and the component has its references.
  go.SetActive(false);
  return ui;
}

// ---- in-match ----

// One side's strip along the top: name, health and mana, from that side's top corner.
void BuildSideHud(GameObject& go, TwoPlayersIngameUI& ui, bool left) {
  UIAnchor* a =
      UIFactory::Anchor(go, left ? "HudLeft" : "HudRight", left ? UIAnchor::Side::TopLeft : UIAnchor::Side::TopRight,
                        {left ? 40.f : -40.f, -40});
  // The scale sits on a group below the anchor, so the 40 inset stays unscaled and the strip grows
  // from its own corner. At 1.15 the 420 strip is 483 wide. A 4:3 screen is 1440 wide, so the left
  // strip ends at -720 + 40 + 483 = -197, and the clock's box begins at -115.
  GameObject* scaled = UIFactory::Group(a->gameObject(), "Scaled");
  // Clear of the clock in the middle on a 4:3 screen too.
  scaled->transform().SetLocalScale({1.15f, 1.15f, 1});
  // The left strip runs from 0 to 420 and the right one from -420 to 0, so the same offsets from
  // x0 serve both. The right side is therefore a shifted copy and not a mirror image: its name is
  // also at the left, and its bars also start from their left end.
  const float x0 = left ? 0.f : -420.f;  // the strip's left end
  UISprite* back = Sliced(*scaled, "Back", "panel_dark", {420, 120}, {x0 + 210, -60}, 0);
  back->SetAlpha(0.85f);
  MenuStyle::Title(*scaled, "Name", left ? "P1" : "P2", 40, {x0 + 52, -60}, 4, left ? kBlue : kRed);
  // The sizes come from the screen's own constants, so the bars are built at the full width it
  // knows and begin full.
  UISprite* health = Bar(*scaled, "Health", "bar_fill_health",
                         {TwoPlayersIngameUI::kHealthWidth, TwoPlayersIngameUI::kHealthHeight}, {x0 + 100, -44}, 2);
  UISprite* mana = Bar(*scaled, "Mana", "bar_fill_mana",
                       {TwoPlayersIngameUI::kManaWidth, TwoPlayersIngameUI::kManaHeight}, {x0 + 100, -84}, 2);
  (left ? ui.playerHealthLeft : ui.playerHealthRight) = health;
  (left ? ui.playerManaLeft : ui.playerManaRight) = mana;
}

// Builds the in-match screen: the two strips hand their fills to the component, and the clock and
// pause button share one anchor at the top centre.
TwoPlayersIngameUI* BuildIngame(GameObject& root, TwoPlayersMode* mode) {
  GameObject& go = UIFactory::Panel(root, "Ingame", kIngameDepth)->gameObject();
  auto* ui = go.AddComponent<TwoPlayersIngameUI>();
  ui->twoplayers = mode;
  BuildSideHud(go, *ui, true);
  BuildSideHud(go, *ui, false);
  // The box is 96 high around the anchor and so ends 48 below it. The pause button, centred 108
  // below, begins at 60, which leaves a gap of 12.
  UIAnchor* top = UIFactory::Anchor(go, "Clock", UIAnchor::Side::Top, {0, -70});
  Sliced(top->gameObject(), "Back", "panel_dark", {230, 96}, {0, 0}, 2)->SetAlpha(0.85f);
  // Starts with the full match length, in the mode's own clock format, so the label reads properly
  // before its first update.
  ui->timeText = MenuStyle::Title(top->gameObject(), "Time", TwoPlayersMode::ClockText(TwoPlayersMode::kPlaySeconds),
                                  60, {0, 2}, 4, MenuStyle::kGold);
  Ref<TwoPlayersIngameUI> self(ui);
  auto pause = UIFactory::Button(
      top->gameObject(), "PauseButton", "Button_Pause", {96, 96}, {0, -108}, {},
      [self] {
        if (self) self->PauseGame();
      },
      4);
  // The pause picture is drawn as a simple sprite, scaled as a whole and without sliced borders.
  pause.sprite->type = UISprite::Type::Simple;
  // During the match the back key pauses; leaving takes a further choice on the pause screen.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->PauseGame();
      },
      UIBackHandler::Layer::Screen);
  go.SetActive(false);
  return ui;
}

// ---- pause ----

TwoPlayersPauseUI* BuildPause(GameObject& root, TwoPlayersMode* mode) {
  GameObject& go = UIFactory::Panel(root, "Pause", kPauseDepth)->gameObject();
  auto* ui = go.AddComponent<TwoPlayersPauseUI>();
  ui->twoplayers = mode;
  MenuStyle::Dim(go, "Dim", 0);
  UISprite* window = MenuStyle::Window(go, "Window", "PAUSED", {860, 520}, {0, -20}, 1);
  GameObject& w = window->gameObject();
  Ref<TwoPlayersPauseUI> self(ui);
  MenuStyle::Button(
      w, "ResumeButton", "Button_Green", {460, 124}, {0, 50}, "RESUME",
      [self] {
        if (self) self->Resume();
      },
      4, "Button_Play", 84);
  MenuStyle::Button(
      w, "MenuButton", "Button_Orange", {460, 124}, {0, -110}, "MENU",
      [self] {
        if (self) self->ToMenu();
      },
      4);
  // Back means resume here, so pressing it cannot leave the match; that takes the menu button. No
  // layer is passed, so this handler gets the default one, while the other three screens ask for
  // Screen.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->Resume();
      });
  go.SetActive(false);
  return ui;
}

// ---- result ----

TwoPlayersPostGameUI* BuildPostGame(GameObject& root, TwoPlayersMode* mode) {
  GameObject& go = UIFactory::Panel(root, "PostGame", kPostGameDepth)->gameObject();
  auto* ui = go.AddComponent<TwoPlayersPostGameUI>();
  ui->twoplayers = mode;
  MenuStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.06f, 0.35f});
  UISprite* window = MenuStyle::Window(go, "Window", "RESULT", {820, 640}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  MenuStyle::PopIn(w, 0.4f, 0.6f);
  ui->lbResult = MenuStyle::Title(w, "Result", "", 76, {0, 190}, 5, MenuStyle::kGold);
  // One pass per player, with the columns mirrored about the centre. Each is 340 wide at 200 to
  // its side, so it spans 30 to 370 and stays inside the window's half width of 410. The labels go
  // to the component's left or right fields by the same flag.
  for (bool left : {true, false}) {
    const float x = left ? -200.f : 200.f;
    UISprite* column = Sliced(w, left ? "Left" : "Right", "panel_dark", {340, 250}, {x, 0}, 3);
    GameObject& c = column->gameObject();
    MenuStyle::Title(c, "Name", left ? "PLAYER 1" : "PLAYER 2", MenuStyle::kBodySize, {0, 80}, 5, left ? kBlue : kRed);
    UILabel* kills = MenuStyle::Title(c, "Kills", "Kills: 0", MenuStyle::kBodySize, {0, 10}, 5);
    UILabel* heads =
        MenuStyle::Title(c, "Headshots", "Headshots: 0", MenuStyle::kSmallSize, {0, -60}, 5, MenuStyle::kMuted);
    (left ? ui->lbKillLeft : ui->lbKillRight) = kills;
    (left ? ui->lbHeadShotLeft : ui->lbHeadShotRight) = heads;
  }
  Ref<TwoPlayersPostGameUI> self(ui);
  // The three buttons share one row and their widths leave little room: they span -382 to -258,
  // -225 to 5 and 20 to 350. Widening one means moving its neighbours.
  MenuStyle::Button(
      w, "MenuButton", "Button_Back", {124, 124}, {-320, -230}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  MenuStyle::Button(
      w, "ShareButton", "Button_Purple", {230, 116}, {-110, -230}, "SHARE",
      [self] {
        if (self) self->Share();
      },
      8);
  MenuStyle::Button(
      w, "ReplayButton", "Button_Green", {330, 116}, {185, -230}, "REPLAY",
      [self] {
        if (self) self->Replay();
      },
      8, "Button_Play", 76);
  // Placed on the panel, so the archers' places follow the screen's sides and are untouched by the
  // window's pop-in.
  ui->posLeft = DisplayAnchor(go, true);
  ui->posRight = DisplayAnchor(go, false);
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->BackToMenu();
      },
      UIBackHandler::Layer::Screen);
  go.SetActive(false);
  return ui;
}

// The line between the two halves: a press on it belongs to neither player.
void BuildDivider(GameObject& ui) {
  // The strip is fully transparent and is there for its touch area, which reaches 36 to each side
  // of the centre. Its depth, above the drag surfaces, lets it take the press before either half
  // does.
  UISprite* strip = UIFactory::Sprite(ui, "Divider", "white", {72, 1080}, {0, 0}, kDividerDepth);
  strip->SetColor({1, 1, 1, 0});
  strip->gameObject().AddComponent<UITouchArea>();
  UIFactory::Sprite(strip->gameObject(), "Line", "white", {4, 1080}, {0, 0}, kDividerDepth + 1)
      ->SetColor({1, 1, 1, 0.18f});
  // Taller than any screen the layouts allow.
  strip->transform().SetLocalScale({1, 2, 1});
}

}  // namespace

// Builds the scene from the bottom up: camera, long-lived objects, arena, then the controls, the
// mode and its screens. The order matters because later steps take pointers made by earlier ones.
void BuildTwoPlayersScene(Runtime& rt) {
  MenuStyle::EnsureArt(rt);

  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 32;
  camera->backgroundColor = MenuStyle::kNight;
  cam->AddComponent<CameraShake>();

  // Made only when none exists: coming from the menu, the profile object is already there, and a
  // second one must not be added. The shop layer below is guarded in the same way.
  if (!GameData::instance()) rt.CreateGameObject("GameData")->AddComponent<GameData>();
  BuildAnimatedBackground(rt);
  VictorySpinUI::Register(rt);
  HollidayBoxRewardUI::Register(rt);
  if (!ShopUI::instance()) BuildShopLayer(rt);

  rt.CreateGameObject("GameBounder")->AddComponent<GameBounder>();
  auto* grid = rt.CreateGameObject("SpawnGrid")->AddComponent<SpawnGrid>();

  // The effects, controls, mode and screens are created within one batch. Keep it paired with
  // EndBatch, and set the references between these objects before that call.
  rt.BeginBatch();
  GameObject* feedback = rt.CreateGameObject("Feedback");
  feedback->AddComponent<ParticlesController>();
  feedback->AddComponent<FloatingTextController>();

  // The drag surfaces, the divider and the four screens hang under this one root, which is what
  // makes their depths comparable.
  UIRoot* uiRoot = UIFactory::Root(rt, "TwoPlayersUI");
  GameObject& ui = uiRoot->gameObject();

  // One control per half; each finger belongs to the half it pressed.
  GameObject* leftGo = rt.CreateGameObject("ControllerLeft");
  auto* left = leftGo->AddComponent<PlayerController>();
  // Each control gets a drag surface of its own, covering just its half, so both players can aim
  // at once.
  left->dragger = DragScreen::Create(ui, "DragLeft", UIDragSurface::Coverage::LeftHalf);
  left->circleColor = {0.45f, 0.65f, 1, 0.9f};
  GameObject* rightGo = rt.CreateGameObject("ControllerRight");
  auto* right = rightGo->AddComponent<PlayerController>();
  right->dragger = DragScreen::Create(ui, "DragRight", UIDragSurface::Coverage::RightHalf);
  right->circleColor = {1, 0.5f, 0.42f, 0.9f};
  BuildDivider(ui);

  // The mode and its screens point at each other, so the mode is created first, passed to each
  // builder, and then given the component that comes back.
  GameObject* modeGo = rt.CreateGameObject("TwoPlayersMode");
  auto* mode = modeGo->AddComponent<TwoPlayersMode>();
  mode->spwnGrid = grid;
  mode->controllerLeft = left;
  mode->controllerRight = right;
  mode->ingame = BuildIngame(ui, mode);
  mode->pregame = BuildPregame(ui, mode);
  mode->pausegame = BuildPause(ui, mode);
  mode->postgame = BuildPostGame(ui, mode);

  // Without the autoplay setting no bot is created and the two controls are left to the players.
  if (rt.Service<LaunchSettings>().autoplay) {
    // Two players, each with a finger of its own; no skills or potions (the two-player screen
    // has no buttons for them, and a potion would come out of the profile).
    for (auto [go, pc] : {std::pair{leftGo, left}, std::pair{rightGo, right}}) {
      // The bot sits on the same object as the control it plays.
      auto* bot = go->AddComponent<AutoplayBot>();
      bot->controller = pc;
      bot->game = mode;
      bot->useSkills = false;
      bot->usePotion = false;
      bot->SetEnabled(false);  // the driver lets them play while the match runs
    }
  }
  rt.EndBatch();
}

// Ties the scene's name to its builder, so a load by this exact string runs BuildTwoPlayersScene.
void RegisterTwoPlayersScene(Runtime& rt) { rt.scenes().Register("gameplay-2players", BuildTwoPlayersScene); }

}  // namespace game
