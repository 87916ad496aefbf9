// The campaign's match scene as an editor would have saved it. The long-lived layers (the
// animated background, the shop layer) come from the menu; a run that opens this scene first
// builds them here the same way.
#include "scenes/CampaignScene.h"

#include <functional>
#include <string>
#include <vector>

#include "duel/DuelPrefabs.h"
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
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIFitWidth.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/ConfirmDialog.h"
#include "menus/MenuStyle.h"
#include "menus/ShopLayer.h"
#include "menus/ShopUI.h"
#include "modes/CampaignAutoplay.h"
#include "modes/CampaignIngameUI.h"
#include "modes/CampaignMode.h"
#include "modes/CampaignPauseUI.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/CampaignPregameUI.h"
#include "modes/HollidayBoxRewardUI.h"
#include "modes/VictorySpinUI.h"
#include "profile/GameData.h"
#include "profile/LaunchSettings.h"
#include "profile/PlayerData.h"
#include "scenes/MatchStage.h"
#include "scenes/MenuScene.h"

#include "duel/AutoplayBot.h"
#include "duel/DragScreen.h"

namespace game {

using namespace engine;

namespace {

// Screen depths, all below the shop layer's reward screens (200).
constexpr int kIngameDepth = 10;
// Shared by the player panel's UIFitWidth and the progress anchor's narrowBelow, so the panel
// starts to give way at the same width at which the progress moves aside.
constexpr float kTopRowWidth = 1900;  // the in-match top row at full size, virtual pixels
// Over the in-match screen (10), so the boss banner covers the bars, and under the pregame, pause
// and result screens.
constexpr int kEffectsDepth = 15;
constexpr int kPregameDepth = 20;
constexpr int kPauseDepth = 30;
constexpr int kPostGameDepth = 40;

// The pregame and the result screen both build this many rows up front and push their widgets in
// row order, so index i means the same mission in each of their lists.
constexpr int kMissionSlots = 3;  // the longest mission list of the level map

// A banner over the arena (the boss announcement): pops in each time it is shown, holds, fades
// out and hides itself.
class MatchBanner : public Component {
 public:
  // Counted from the moment the banner is shown, so the pop is part of it: with the 0.4 s pop set
  // in BuildEffects, the banner stands at full size for 1.2 s.
  float holdSeconds = 1.6f;
  Ref<TweenScale> pop;
  Ref<TweenAlpha> fade;

  // Runs at each showing and puts both tweens back to their start, because the last showing left
  // the scale tween finished and the alpha at 0.
  void OnEnable() override {
    if (TweenScale* p = pop.get()) {
      p->ResetToBeginning();
      p->PlayForward();
    }
    // Stops a fade that may still be enabled, then writes its first value (alpha 1) at once.
    // Without the Sample call the banner would come back transparent, since the fade itself only
    // plays again after the hold.
    if (TweenAlpha* f = fade.get()) {
      f->SetEnabled(false);
      f->ResetToBeginning();
      f->Sample(0, false);
    }
    // One run per showing. Its last step deactivates the object, so the next SetActive(true)
    // counts as a new showing and comes through OnEnable again.
    StartCoroutine(HoldThenFade());
  }

 private:
  // With the default hold the whole showing takes 1.6 + 0.4 = 2 seconds.
  Coroutine HoldThenFade() {
    co_await WaitForSeconds{holdSeconds};
    if (TweenAlpha* f = fade.get()) f->PlayForward();
    // Has to match the duration BuildEffects gives the fade tween (0.4 s): a shorter wait would
    // cut the fade off, a longer one would keep an invisible banner active.
    co_await WaitForSeconds{0.4f};
    gameObject().SetActive(false);
  }
};

// Nine-sliced, so the corners and borders of the picture keep their size at whatever `size` the
// caller asks for.
UISprite* Sliced(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 pos,
                 int depth) {
  UISprite* s = UIFactory::Sprite(parent, name, sprite, size, pos, depth);
  s->type = UISprite::Type::Sliced;
  return s;
}

// A bar: its background and, from the same left end, the fill the screen sizes.
UISprite* Bar(GameObject& parent, const std::string& name, const std::string& fill, Vector2 size, Vector2 leftEnd,
              int depth) {
  // With a left pivot `leftEnd` is the bar's left edge, not its centre. The fill is a child at {0,
  // 0} with the same pivot, so changing only its width empties it from the right while its left
  // end stays put.
  UISprite* bg = Sliced(parent, name, "bar_bg", size, leftEnd, depth);
  bg->pivot = UIPivot::Left;
  UISprite* f = Sliced(bg->gameObject(), "Fill", fill, size, {0, 0}, depth + 1);
  f->pivot = UIPivot::Left;
  return f;
}

// `pos` is the left end of the text, not its centre. The pivot set here is also what FitInBox
// reads to choose the alignment.
UILabel* LeftText(GameObject& parent, const std::string& name, std::string_view text, float size, Vector2 pos,
                  int depth, Color color = MenuStyle::kCream) {
  UILabel* l = MenuStyle::Title(parent, name, text, size, pos, depth, color);
  l->pivot = UIPivot::Left;
  return l;
}

// A label held to a box: shrinks down to `minSize`, then ends in an ellipsis. Keeps its pivot.
void FitInBox(UILabel& label, Vector2 box, float minSize) {
  // Call this after the label's pivot is final: the alignment is taken from the pivot once, here,
  // and does not follow later changes.
  label.SetOverflow(UILabel::Overflow::ShrinkContent);
  label.SetSize(box.x, box.y);
  label.SetMinFontSize(minSize);
  // The box is usually wider than the text, so pivot and alignment must agree; a left-pivoted
  // label with centred text would float in the middle of its box.
  label.alignment = label.pivot == UIPivot::Left ? UILabel::Alignment::Left : UILabel::Alignment::Center;
}

// Pops in each time its object is shown (the screens' windows).
class PopOnShow : public Component {
 public:
  // Assigned after the component has been added, so it can still be empty if OnEnable runs during
  // the add; the check there covers that case.
  Ref<TweenScale> pop;
  // The rewind matters from the second showing on: the tween then stands at its end, and playing
  // forward alone would have nothing left to do.
  void OnEnable() override {
    if (TweenScale* p = pop.get()) {
      p->ResetToBeginning();
      p->PlayForward();
    }
  }
};

// Meant for a window inside a screen: the window's own active flag stays on, and showing the
// screen above it enables it and starts the pop.
void PopWhenShown(GameObject& window, float duration = 0.35f, float from = 0.7f) {
  TweenScale* t = MenuStyle::PopIn(window, duration, from);
  window.AddComponent<PopOnShow>()->pop = t;
}

// ---------------------------------------------------------------------------------------------
// Pregame

CampaignPregameUI* BuildPregame(GameObject& root, CampaignMode* mode) {
  // The screen is laid out with empty texts, and the widgets that change are handed to
  // CampaignPregameUI through its Refs. Nothing here reads the level.
  UIPanel* panel = UIFactory::Panel(root, "Pregame", kPregameDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<CampaignPregameUI>();
  ui->campaign = mode;
  MenuStyle::Dim(go, "Dim", 0, {0.02f, 0.02f, 0.06f, 0.5f});
  UISprite* window = MenuStyle::Window(go, "Window", "CAMPAIGN", {1360, 720}, {0, -50}, 1);
  GameObject& w = window->gameObject();
  PopWhenShown(w);
  // The window makes its own title label, so it is looked up by path and reused as the level
  // label. If the path finds nothing, lbLevel stays empty and the header keeps "CAMPAIGN".
  if (GameObject* title = w.FindChild("Header/Title")) ui->lbLevel = title->GetComponent<UILabel>();

  ui->lbWorld = MenuStyle::Title(w, "World", "", MenuStyle::kHeaderSize, {0, 232}, 4, MenuStyle::kGold);
  // The world's picture, framed, on the left.
  UISprite* frame = Sliced(w, "PictureFrame", "panel_dark", {560, 340}, {-340, -10}, 2);
  // The picture is 40 pixels smaller than its frame each way, which leaves a rim of 20 pixels on
  // every side.
  ui->sprWorld = UIFactory::Sprite(frame->gameObject(), "Picture", "world_cover0", {520, 300}, {0, 0}, 3);

  // The missions on the right, each with its reward.
  MenuStyle::Title(w, "MissionsTitle", "MISSIONS", MenuStyle::kBodySize, {300, 130}, 4, MenuStyle::kCream);
  // Row centres fall at y = 50, -50 and -150; at 84 high, neighbouring rows keep a gap of 16.
  for (int i = 0; i < kMissionSlots; ++i) {
    const float y = 50 - static_cast<float>(i) * 100;
    UISprite* row = Sliced(w, "Mission" + std::to_string(i), "panel_dark", {600, 84}, {300, y}, 2);
    GameObject& r = row->gameObject();
    UIFactory::Sprite(r, "Bullet", "ui_campain_box_star_yellow", {46, 46}, {-260, 0}, 3);
    // The mission's text has the row up to the reward; the reward ends at the row's edge.
    UILabel* text = LeftText(r, "Text", "", MenuStyle::kSmallSize, {-225, 0}, 4);
    // Worked out along the row: the text runs from -225 to 125 and the icon starts at 137; the
    // reward's box runs from 188 to 284, inside the row's edge at 300. Widening one box means
    // moving its neighbours.
    FitInBox(*text, {350, 70}, 22);
    // Each turn of the loop adds one entry to lbMission, missionRows, sprReward and lbReward, so
    // the four lists stay parallel.
    ui->lbMission.emplace_back(text);
    ui->missionRows.emplace_back(&r);
    ui->sprReward.emplace_back(UIFactory::Sprite(r, "RewardIcon", "Icon_Gold", {46, 46}, {160, 0}, 3));
    UILabel* reward = LeftText(r, "Reward", "", MenuStyle::kSmallSize, {188, 0}, 4, MenuStyle::kGold);
    FitInBox(*reward, {96, 44}, 22);
    ui->lbReward.emplace_back(reward);
  }

  // The callbacks hold this Ref by value and test it, so a press that arrives after the screen is
  // gone does nothing. The other screens' buttons follow the same pattern.
  Ref<CampaignPregameUI> self(ui);
  MenuStyle::Button(
      w, "BackButton", "Button_Back", {120, 120}, {-600, 290}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  auto play = MenuStyle::Button(
      w, "StartButton", "Button_Green", {440, 130}, {0, -272}, "PLAY",
      [self] {
        if (self) self->StartPlayGame();
      },
      6, "Button_Play", 96);
  play.label->SetFontSize(56);
  // The back key does what the back button does. The full screens (pregame, in-match, result)
  // register on the Screen layer, while the pause window and the revive offer use the handler's
  // default.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->BackToMenu();
      },
      UIBackHandler::Layer::Screen);
  // Hidden as the last step. The scene builds its screens in one go, and each stays hidden until
  // it is shown.
  go.SetActive(false);
  return ui;
}

// ---------------------------------------------------------------------------------------------
// In-match screen. Children in this order (the debug key T fades the second to sixth and hides
// the fifth): mask, player, progress, pause, skills, potion, revive offer.

UILabel* CostPill(GameObject& button, int depth) {
  // Hangs over the button's lower right corner: on a 104 pixel button it sticks out 19 pixels to
  // the right and 13 below. The "0" only holds the place until the screen writes the cost.
  UISprite* pill = Sliced(button, "Cost", "panel_dark", {74, 42}, {34, -44}, depth);
  return MenuStyle::Title(pill->gameObject(), "Value", "0", 28, {0, 1}, depth + 1, {0.55f, 0.78f, 1, 1});
}

// 0. The end's mask.
void BuildIngameMask(GameObject& go, CampaignIngameUI& ui) {
  // Depth 30 puts the mask over the bars and buttons, whose depths end at 6, and under the revive
  // offer, which starts at 40.
  UISprite* mask = MenuStyle::Dim(go, "Mask", 30, {0, 0, 0, 0.45f});
  ui.mask = &mask->gameObject();
  mask->gameObject().SetActive(false);
}

// 1. The player: portrait, health and mana.
void BuildIngamePlayer(Runtime& rt, GameObject& go, CampaignIngameUI& ui) {
  // Fills playerIcons, playerHealth and playerMana. One portrait per archer in the catalogue is
  // made here, all on the same spot, so changing archer means switching objects on and off, not
  // loading art.
  UIAnchor* playerAnchor = UIFactory::Anchor(go, "PlayerHud", UIAnchor::Side::TopLeft, {30, -30});
  GameObject& p = playerAnchor->gameObject();
  // The top row (this panel, the level's progress and the pause button) needs about 1900
  // virtual pixels; on narrower screens the panel gives way (the progress moves right).
  p.AddComponent<UIFitWidth>()->width = kTopRowWidth;
  // The fixed enlargement sits on a child, so the object with UIFitWidth is left to the fit alone.
  // At 1.45 the 470 pixel back panel takes about 680 virtual pixels of the top row.
  GameObject* scaled = UIFactory::Group(p, "Scaled");
  scaled->transform().SetLocalScale({1.45f, 1.45f, 1});
  // The centre is half the size right and down from the origin, so the panel's top left corner
  // lies exactly on the anchor.
  UISprite* back = Sliced(*scaled, "Back", "panel_dark", {470, 140}, {235, -70}, 0);
  back->SetAlpha(0.85f);
  const Vector2 portraitAt{70, -70};
  // Without a catalogue playerIcons stays empty, so code that indexes it has to check the size.
  if (GameData* data = GameData::instance()) {
    // playerIcons is indexed by ID, not by place in the catalogue, so it is sized by the largest
    // ID. IDs 0, 1 and 4 give five entries, with 2 and 3 empty; an empty catalogue still gives one
    // empty entry. IDs must not be negative.
    int maxId = 0;
    for (const auto& o : data->stickStorageBlue) maxId = std::max(maxId, o.ID);
    ui.playerIcons.resize(static_cast<std::size_t>(maxId) + 1);
    for (const auto& o : data->stickStorageBlue) {
      // An archer without a sprite of its own gets the picture "char0", so its entry is still
      // filled.
      std::string art = "char" + std::to_string(o.ID);
      UISprite* icon = UIFactory::Sprite(*scaled, "Portrait" + std::to_string(o.ID),
                                         rt.sprites().Has(art) ? art : "char0", {88, 88}, portraitAt, 4);
      // All portraits share one position, so they start hidden and the screen turns on the one it
      // needs.
      icon->gameObject().SetActive(false);
      ui.playerIcons[static_cast<std::size_t>(o.ID)] = &icon->gameObject();
    }
  }
  // The frame's disc is the portrait's backdrop; the portrait sits on it, inside the ring.
  UIFactory::Sprite(*scaled, "Frame", "hud_portrait_frame", {130, 130}, portraitAt, 3);
  // The full sizes come from CampaignIngameUI's constants, so the screen that resizes the fills
  // and the layout here agree on what a full bar is.
  ui.playerHealth = Bar(*scaled, "Health", "bar_fill_health",
                        {CampaignIngameUI::kHealthWidth, CampaignIngameUI::kHealthHeight}, {150, -52}, 2);
  ui.playerMana = Bar(*scaled, "Mana", "bar_fill_mana", {CampaignIngameUI::kManaWidth, CampaignIngameUI::kManaHeight},
                      {150, -90}, 2);
  MenuStyle::Title(*scaled, "HealthTag", "HP", 22, {454, -52}, 4);
  MenuStyle::Title(*scaled, "ManaTag", "MP", 18, {404, -90}, 4, {0.55f, 0.78f, 1, 1});
}

// 2. The level and its progress.
void BuildIngameProgress(GameObject& go, CampaignIngameUI& ui) {
  UIAnchor* topAnchor = UIFactory::Anchor(go, "Progress", UIAnchor::Side::Top, {60, -62});
  // Beside the player's panel, left of the pause button, where the middle is too narrow.
  topAnchor->narrowBelow = kTopRowWidth;
  // On narrow screens the offset counts from the right edge: the centre sits 520 pixels in, while
  // the pause button takes up only the last 139 (80 + 59).
  topAnchor->narrowSide = UIAnchor::Side::TopRight;
  topAnchor->narrowOffset = {-520, -62};
  GameObject& t = topAnchor->gameObject();
  ui.levelText = MenuStyle::Title(t, "Level", "", MenuStyle::kSmallSize, {0, 0}, 4);
  // Bar takes its left end, so half the width is subtracted to centre it under the level text.
  ui.gameProgress =
      Bar(t, "Bar", "bar_fill_progress", {CampaignIngameUI::kProgressWidth, CampaignIngameUI::kProgressHeight},
          {-CampaignIngameUI::kProgressWidth * 0.5f, -48}, 2);
  // Bar makes its fill at full width; without this the level would look finished until the first
  // update.
  ui.gameProgress->SetWidth(0);
  UIFactory::Sprite(t, "Skull", "killlll", {70, 70}, {CampaignIngameUI::kProgressWidth * 0.5f + 40, -48}, 4);
}

// 3. Pause.
void BuildIngamePause(GameObject& go, const Ref<CampaignIngameUI>& self) {
  UIAnchor* pauseAnchor = UIFactory::Anchor(go, "PauseHolder", UIAnchor::Side::TopRight, {-80, -80});
  auto pause = UIFactory::Button(
      pauseAnchor->gameObject(), "PauseButton", "Button_Pause", {118, 118}, {0, 0}, {},
      [self] {
        if (self) self->PauseGame();
      },
      4);
  // Drawn as one whole picture: these icons would be distorted by nine-slicing. The skill and
  // potion buttons are set the same way.
  pause.sprite->type = UISprite::Type::Simple;
}

// 4. Skills, along the bottom left, clear of the banner in the bottom centre (it leaves 480
// virtual pixels either side on a 16:9 screen).
void BuildIngameSkills(GameObject& go, CampaignIngameUI& ui, const Ref<PlayerController>& pc) {
  // The four buttons are centred at 0, 114, 228 and 342 from the anchor, so the last one ends at
  // 70 + 342 + 52 = 464. At a width of 1900 the banner starts at (1900 - 960) / 2 = 470, so below
  // that the row has to move up.
  UIAnchor* skillAnchor = UIFactory::Anchor(go, "Skills", UIAnchor::Side::BottomLeft, {70, 92});
  // Above the bottom banner (960 wide, 150 high) where the screen is too narrow for both.
  skillAnchor->narrowBelow = 1900;
  skillAnchor->narrowSide = UIAnchor::Side::BottomLeft;
  // Raised, the buttons' lower edge is at 257 - 52 = 205, and the cost pills reach down to 192,
  // still clear of the banner's 150.
  skillAnchor->narrowOffset = {70, 92 + 165};
  GameObject& s = skillAnchor->gameObject();
  // One row describes a whole button: its object name, its art, the PlayerController method it
  // calls and the CampaignIngameUI field that receives its cost label.
  struct Skill {
    const char* name;
    const char* art;
    void (PlayerController::*cast)();
    Ref<UILabel> CampaignIngameUI::*cost;
  };
  // The order of the rows is also the index handed to TrySkill and the position in skillButtons: 0
  // heal, 1 shield, 2 rain, 3 flash. Reordering them changes what those indices mean.
  const Skill skills[] = {
      {"HealButton", "skill_heal", &PlayerController::RestoreHealth, &CampaignIngameUI::healthCost},
      {"ShieldButton", "skill_shield", &PlayerController::OpenShield, &CampaignIngameUI::shieldCost},
      {"RainButton", "skill_rain", &PlayerController::RainArrow, &CampaignIngameUI::arrowCost},
      {"FlashButton", "skill_flash", &PlayerController::Flash, &CampaignIngameUI::flashCost},
  };
  float x = 0;
  Ref<CampaignIngameUI> self(&ui);
  int index = 0;
  for (const Skill& k : skills) {
    // Copied out of the table because the table is local to this function and gone by the time the
    // button is pressed; the callback keeps the method pointer by value.
    auto cast = k.cast;
    auto b = UIFactory::Button(
        s, k.name, k.art, {104, 104}, {x, 0}, {},
        [pc, cast, self, index] {
          // A tap that cannot pay shakes the button instead of doing nothing without a sign
          // (the cast itself refuses it, as ever).
          if (CampaignIngameUI* u = self.get()) u->TrySkill(index);
          // The cast comes after TrySkill, so that the check sees the mana before the cast spends
          // it.
          if (PlayerController* c = pc.get()) (c->*cast)();
        },
        4);
    // The callback above has already copied the index, so counting up here does not change what
    // that button passes.
    ++index;
    ui.skillButtons.emplace_back(b.sprite);
    b.sprite->type = UISprite::Type::Simple;
    // Stores the label through the row's member pointer, for example into healthCost for the heal
    // button.
    ui.*(k.cost) = CostPill(b.sprite->gameObject(), 6);
    x += 114;
  }
}

// 5. The potion, bottom right.
void BuildIngamePotion(GameObject& go, CampaignIngameUI& ui, const Ref<PlayerController>& pc) {
  UIAnchor* potionAnchor = UIFactory::Anchor(go, "Potion", UIAnchor::Side::BottomRight, {-100, 96});
  Ref<CampaignIngameUI> self(&ui);
  auto potion = UIFactory::Button(
      potionAnchor->gameObject(), "PotionButton", "potion_button", {124, 124}, {0, 0}, {},
      [pc, self] {
        // Shaken when it cannot be paid; the purchase then refuses and flashes the gold counter.
        if (CampaignIngameUI* u = self.get()) u->TryPotion();
        // Called whatever TryPotion decided, and after it, so the check sees the gold and potions
        // as they were before the press.
        if (PlayerController* c = pc.get()) c->RestoreMana();
      },
      4);
  ui.potionButton = potion.sprite;
  potion.sprite->type = UISprite::Type::Simple;
  GameObject& pb = potion.sprite->gameObject();
  // Amount and Price sit on the same spot under the button and are both active as built, so the
  // screen has to show one and hide the other.
  GameObject* amount = UIFactory::Group(pb, "Amount", {0, -70});
  UISprite* amountPill = Sliced(*amount, "Back", "panel_dark", {96, 44}, {0, 0}, 5);
  ui.manaPotText = MenuStyle::Title(amountPill->gameObject(), "Value", "x0", 30, {0, 1}, 6);
  ui.groupAmount = amount;
  GameObject* price = UIFactory::Group(pb, "Price", {0, -70});
  UISprite* pricePill = Sliced(*price, "Back", "panel_dark", {136, 44}, {0, 0}, 5);
  UIFactory::Sprite(pricePill->gameObject(), "Gold", "Icon_Gold", {36, 36}, {-40, 0}, 6);
  // The text is made from the controller's constant, so a new price needs no change here.
  ui.potionPrice = MenuStyle::Title(pricePill->gameObject(), "Value", std::to_string(PlayerController::kPotionPrice),
                                    30, {14, 1}, 6, MenuStyle::kGold);
  ui.groupPrice = price;
}

// 6. The revive offer.
void BuildIngameReviveOffer(GameObject& go, CampaignIngameUI& ui, const Ref<CampaignIngameUI>& self) {
  // The offer is one group under the in-match panel, so showing or hiding this object takes the
  // dimming, the window and the confirm dialog with it.
  GameObject* offer = UIFactory::Group(go, "Respawn");
  // Depths 40 to 44 order the widgets inside the in-match panel, above the mask at 30. They do not
  // compete with panel depths such as kPauseDepth, so the pause screen still covers the offer.
  MenuStyle::Dim(*offer, "Dim", 40, {0.02f, 0.02f, 0.06f, 0.55f});
  UISprite* window = MenuStyle::Window(*offer, "Window", "REVIVE?", {1000, 600}, {0, -10}, 41);
  GameObject& w = window->gameObject();
  PopWhenShown(w);
  MenuStyle::Text(w, "Hint", "Watch a video to get back into the fight", MenuStyle::kBodySize, {0, 170}, 44,
                  MenuStyle::kMuted);
  ui.respawnCountText = MenuStyle::Title(w, "Count", "10", 120, {0, 60}, 44, MenuStyle::kGold);
  // The bar starts full and, as its left end is fixed, runs out towards the left.
  ui.respawnBar = Bar(w, "Timer", "bar_fill_timer", {CampaignIngameUI::kRespawnWidth, CampaignIngameUI::kRespawnHeight},
                      {-CampaignIngameUI::kRespawnWidth * 0.5f, -62}, 42);
  MenuStyle::Button(
      w, "WatchVideoButton", "Button_Green", {440, 124}, {150, -200}, "REVIVE",
      [self] {
        if (self) self->WatchVideoToRespawn();
      },
      44, "Button_Video", 84);
  MenuStyle::Button(
      w, "NoThanksButton", "Red_Button", {300, 110}, {-250, -200}, "No thanks",
      [self] {
        if (self) self->NoThanks();
      },
      44);
  ui.groupRespawn = offer;
  // Above the in-match screen and its effects, below the pause and result screens.
  ConfirmDialog* confirm =
      ConfirmDialog::Build(*offer, "GiveUpConfirm", "Give up the revive?", "Give up", "Keep it", kIngameDepth + 15);
  // The "No thanks" button and the dialog's yes end in the same NoThanks call. The back key goes
  // through BackOnReviveOffer instead.
  confirm->onYes = [self] {
    if (self) self->NoThanks();
  };
  ui.reviveConfirm = confirm;
  UIBackHandler::Add(*offer, [self] {
    if (self) self->BackOnReviveOffer();
  });
  offer->SetActive(false);
}

// `add` decides which screen component goes on the panel and ties it to its mode, so other modes
// can reuse the layout with their own subclass. It must return a component on the object it is
// given, never null: the result is dereferenced at once.
CampaignIngameUI* BuildIngame(Runtime& rt, GameObject& root, PlayerController* controller,
                              const std::function<CampaignIngameUI*(GameObject&)>& add) {
  UIPanel* panel = UIFactory::Panel(root, "Ingame", kIngameDepth);
  GameObject& go = panel->gameObject();
  CampaignIngameUI* ui = add(go);
  Ref<CampaignIngameUI> self(ui);
  Ref<PlayerController> pc(controller);
  // Each of these calls adds exactly one direct child to the panel. Put a new widget inside one of
  // those groups or after the last; a child in between would shift the positions the debug key
  // counts on.
  BuildIngameMask(go, *ui);
  BuildIngamePlayer(rt, go, *ui);
  BuildIngameProgress(go, *ui);
  BuildIngamePause(go, self);
  BuildIngameSkills(go, *ui, pc);
  BuildIngamePotion(go, *ui, pc);
  BuildIngameReviveOffer(go, *ui, self);
  // During the match the back key pauses; the revive offer registers a handler of its own for the
  // time it is shown.
  UIBackHandler::Add(
      go,
      [self] {
        if (self) self->PauseGame();
      },
      UIBackHandler::Layer::Screen);
  go.SetActive(false);
  return ui;
}

// ---------------------------------------------------------------------------------------------
// Pause

CampaignPauseUI* BuildPause(GameObject& root, const std::function<CampaignPauseUI*(GameObject&)>& add) {
  // As with the in-match screen, `add` supplies the component, and only its Resume and ToMenu are
  // used here.
  UIPanel* panel = UIFactory::Panel(root, "Pause", kPauseDepth);
  GameObject& go = panel->gameObject();
  CampaignPauseUI* ui = add(go);
  MenuStyle::Dim(go, "Dim", 0);
  UISprite* window = MenuStyle::Window(go, "Window", "PAUSED", {860, 520}, {0, -20}, 1);
  GameObject& w = window->gameObject();
  PopWhenShown(w);
  Ref<CampaignPauseUI> self(ui);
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
  // Back closes the pause and returns to the match, the same as RESUME; it does not leave for the
  // menu.
  UIBackHandler::Add(go, [self] {
    if (self) self->Resume();
  });
  go.SetActive(false);
  return ui;
}

// ---------------------------------------------------------------------------------------------
// Result

// Behind the window: rays for a win, a dark red glow for a loss.
void BuildPostGameFx(GameObject& go, CampaignPostGameUI& ui) {
  GameObject* winFx = UIFactory::Group(go, "WinFx", {0, 40});
  auto* rays = UIFactory::Sprite(*winFx, "Rays", "ui_rays", {1500, 1500}, {0, 0}, 1);
  rays->SetAlpha(0.5f);
  // The turn ends in the pose it started from, so the loop shows no jump. 360 degrees in 40
  // seconds is 9 degrees a second.
  auto* spin = rays->gameObject().AddComponent<TweenRotation>();
  spin->from = 0;
  spin->to = -360;
  spin->duration = 40;
  spin->style = UITweener::Style::Loop;
  spin->PlayForward();
  GameObject* loseFx = UIFactory::Group(go, "LoseFx", {0, 40});
  UIFactory::Sprite(*loseFx, "Glow", "ui_glow", {1700, 1100}, {0, 0}, 1)->SetColor({0.8f, 0.12f, 0.1f, 0.5f});
  // The order is fixed: index 0 is the win effect, index 1 the loss effect.
  ui.fxWinLose = {winFx, loseFx};
}

// The headline: a win shows its stars.
void BuildPostGameHeadline(GameObject& w, CampaignPostGameUI& ui) {
  // The window is 820 high, so y = 400 lies just under its top edge at 410 and the ribbon
  // straddles that edge. The defeat headline uses the same place, so only one of the two should be
  // active.
  GameObject* win = UIFactory::Group(w, "LeftWin", {0, 400});
  Sliced(*win, "Ribbon", "panel_header", {620, 118}, {0, 0}, 3);
  MenuStyle::Title(*win, "Title", "VICTORY", 64, {0, 8}, 5, MenuStyle::kGold);
  for (int i = 0; i < 3; ++i) {
    // Low over the ribbon: higher, they would run into the currency bar.
    const float sx = (static_cast<float>(i) - 1) * 84;
    // The stars stand at x = -84, 0 and 84, with the middle one 12 pixels higher, which makes a
    // slight arch.
    const float sy = i == 1 ? 76.f : 64.f;
    UISprite* star =
        UIFactory::Sprite(*win, "Star" + std::to_string(i), "ui_campain_box_star_gray", {78, 78}, {sx, sy}, 6);
    // Stored from left to right, all grey; the screen changes the ones that were earned.
    ui.sprStars.emplace_back(star);
  }
  GameObject* lose = UIFactory::Group(w, "LeftLose", {0, 400});
  Sliced(*lose, "Ribbon", "panel_header", {620, 118}, {0, 0}, 3)->SetColor({0.55f, 0.55f, 0.6f, 1});
  MenuStyle::Title(*lose, "Title", "DEFEAT", 64, {0, 8}, 5, MenuStyle::kCream);
  ui.LeftWin = win;
  ui.LeftLose = lose;
}

// The match: four counters on the left.
void BuildPostGameStats(GameObject& w, CampaignPostGameUI& ui) {
  UISprite* stats = Sliced(w, "Stats", "panel_dark", {520, 470}, {-460, 60}, 3);
  GameObject& st = stats->gameObject();
  MenuStyle::Title(st, "Title", "MATCH", MenuStyle::kBodySize, {0, 190}, 5, MenuStyle::kCream);
  // Works like the skill table: the member pointer names the field of CampaignPostGameUI that gets
  // the row's value label.
  struct Stat {
    const char* name;
    const char* icon;
    const char* caption;
    Ref<UILabel> CampaignPostGameUI::*label;
  };
  const Stat statRows[] = {
      {"Kills", "killlll", "Kills", &CampaignPostGameUI::lbKill},
      {"Headshots", "headshotttt", "Headshots", &CampaignPostGameUI::lbHeadshot},
      {"Damage", "damageee", "Damage", &CampaignPostGameUI::lbDamage},
      {"Arrows", "arrwww", "Arrows", &CampaignPostGameUI::lbArrow},
  };
  float y = 100;
  for (const Stat& r : statRows) {
    UIFactory::Sprite(st, std::string(r.name) + "Icon", r.icon, {64, 64}, {-200, y}, 5);
    LeftText(st, std::string(r.name) + "Caption", r.caption, MenuStyle::kSmallSize, {-150, y}, 5, MenuStyle::kMuted);
    UILabel* value = MenuStyle::Title(st, r.name, "0", MenuStyle::kBodySize, {200, y}, 5);
    // Right-pivoted at x = 200, so longer numbers grow to the left and the column stays flush 60
    // pixels from the panel's edge.
    value->pivot = UIPivot::Right;
    ui.*(r.label) = value;
    // The rows land at y = 100, 10, -80 and -170; the panel ends at -235, so a fifth row needs a
    // taller panel or a smaller step.
    y -= 90;
  }
}

// The missions on the right: badge, text, reward, and the tick or cross the animation adds.
void BuildPostGameMissions(GameObject& w, CampaignPostGameUI& ui) {
  MenuStyle::Title(w, "MissionsTitle", "MISSIONS", MenuStyle::kBodySize, {270, 250}, 5, MenuStyle::kCream);
  // Rows beyond the level's missions stay empty; their backdrops go too.
  int missionCount = kMissionSlots;
  // Read once, while the scene is being built. With no catalogue, or no such level, the count
  // stays at kMissionSlots and every row is left visible.
  if (GameData* data = GameData::instance())
    if (const Level* level = data->GetLevel(PlayerData::LastPlayedCampaign()))
      missionCount = static_cast<int>(level->missionList.size());
  for (int i = 0; i < kMissionSlots; ++i) {
    const float ry = 160 - static_cast<float>(i) * 110;
    GameObject* row = UIFactory::Group(w, "Mission" + std::to_string(i), {270, ry});
    // A surplus row is hidden but still built, so the lists filled below always hold kMissionSlots
    // entries and can be indexed by row.
    if (i >= missionCount) row->SetActive(false);
    Sliced(*row, "Back", "panel_dark", {880, 96}, {0, 0}, 3);
    UISprite* spark = UIFactory::Sprite(*row, "Spark", "ui_glow", {200, 150}, {-390, 0}, 4);
    spark->SetColor({1, 0.9f, 0.4f, 0.8f});
    ui.fxSparkWin.emplace_back(&spark->gameObject());
    UISprite* badge = UIFactory::Sprite(*row, "Badge", "ui_campain_box_star_yellow", {66, 66}, {-390, 0}, 6);
    // Depth 5 lies between the spark (4) and the badge (6), so the glow shows around the badge and
    // not over it.
    UISprite* shine = UIFactory::Sprite(badge->gameObject(), "Shine", "ui_glow", {120, 120}, {0, 0}, 5);
    shine->SetColor({1, 0.95f, 0.6f, 0.7f});
    ui.sprIconShow.emplace_back(badge);
    UILabel* text = LeftText(*row, "Text", "", MenuStyle::kSmallSize, {-340, 0}, 6);
    // Along the row: the text ends at -340 + 520 = 180 and the icon starts at 186; the reward ends
    // at 344, and the tick, the wider of the two marks, starts at 348.
    FitInBox(*text, {520, 80}, 22);
    ui.lbMission.emplace_back(text);
    ui.sprUnit.emplace_back(UIFactory::Sprite(*row, "RewardIcon", "Icon_Gold", {52, 52}, {212, 0}, 6));
    UILabel* prize = LeftText(*row, "Reward", "", MenuStyle::kSmallSize, {244, 0}, 6, MenuStyle::kGold);
    FitInBox(*prize, {100, 44}, 22);
    ui.lbPrize.emplace_back(prize);
    // Both marks are made for every row on the same spot, since the outcome is not known yet;
    // success[i] and fails[i] belong to row i.
    for (bool ok : {true, false}) {
      UISprite* mark = UIFactory::Sprite(*row, ok ? "Tick" : "Cross", ok ? "Tick_Icon" : "Button_Close",
                                         ok ? Vector2{84, 84} : Vector2{66, 66}, {390, 0}, 8);
      GameObject& m = mark->gameObject();
      auto* fade = m.AddComponent<TweenAlpha>();
      fade->from = 0;
      fade->to = 1;
      fade->duration = 0.25f;
      fade->SetEnabled(false);
      // The mark drops 40 pixels in the same 0.25 s as its fade, so it lands just as it becomes
      // fully visible. Both tweens are off until the result animation starts them.
      auto* drop = m.AddComponent<TweenPosition>();
      drop->from = {390, 40, 0};
      drop->to = {390, 0, 0};
      drop->duration = 0.25f;
      drop->method = UITweener::Method::EaseOut;
      drop->SetEnabled(false);
      m.SetActive(false);
      (ok ? ui.success : ui.fails).emplace_back(&m);
    }
  }
}

// The totals, under the missions.
void BuildPostGameTotals(GameObject& w, CampaignPostGameUI& ui) {
  UISprite* totals = Sliced(w, "Totals", "panel_dark", {880, 110}, {270, -188}, 3);
  GameObject& tt = totals->gameObject();
  UIFactory::Sprite(tt, "GoldIcon", "Icon_Gold", {72, 72}, {-330, 0}, 5);
  ui.lbGoldGet = LeftText(tt, "Gold", "0", 56, {-280, 2}, 5, MenuStyle::kGold);
  // Icon and value share one group, so the screen can hide the diamonds as a whole through
  // rewardDiamondOnWin.
  GameObject* diamonds = UIFactory::Group(tt, "Diamonds", {80, 0});
  UIFactory::Sprite(*diamonds, "Icon", "Icon_Ctystal", {72, 72}, {0, 0}, 5);
  ui.lbDiamondGet = LeftText(*diamonds, "Value", "0", 56, {50, 2}, 5, {0.6f, 0.9f, 1, 1});
  ui.rewardDiamondOnWin = diamonds;
}

// The buttons along the bottom.
void BuildPostGameButtons(GameObject& window, CampaignPostGameUI& ui) {
  Ref<CampaignPostGameUI> self(&ui);
  MenuStyle::Button(
      window, "MenuButton", "Button_Back", {124, 124}, {-690, -320}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      8);
  // The row right of the back button; the screen moves it to stay centred without NEXT.
  GameObject& w = *UIFactory::Group(window, "Buttons", {0, 0});
  // The back button is a child of the window and not of this row, so it stays in place when the
  // row moves. With NEXT the row spans -595 to 695; without it, the row ends at 330.
  ui.buttonRow = &w;
  MenuStyle::Button(
      w, "GiftButton", "Button_Purple", {250, 116}, {-470, -320}, "GIFT",
      [self] {
        if (self) self->OpenGift();
      },
      8, "chest_common", 90);
  MenuStyle::Button(
      w, "MoreGoldButton", "Button_Claim_Yellow", {330, 116}, {-160, -320}, "MORE",
      [self] {
        if (self) self->GetMoreCoins();
      },
      8, "Button_Video", 80);
  MenuStyle::Button(
      w, "ReplayButton", "Button_Orange", {300, 116}, {180, -320}, "REPLAY",
      [self] {
        if (self) self->Replay();
      },
      8);
  auto next = MenuStyle::Button(
      w, "NextLevelButton", "Button_Green", {330, 116}, {530, -320}, "NEXT",
      [self] {
        if (self) self->NextLevel();
      },
      8, "Button_Play", 80);
  ui.NextLevelButton = &next.sprite->gameObject();
}

// Builds the result screen in layers: the dimming, the win and loss effects at depth 1, then the
// window at depth 2 with its contents. The part builders only place widgets and fill the
// component's fields; the screen's own code decides what is shown.
CampaignPostGameUI* BuildPostGame(GameObject& root, CampaignMode* mode) {
  UIPanel* panel = UIFactory::Panel(root, "PostGame", kPostGameDepth);
  GameObject& go = panel->gameObject();
  auto* ui = go.AddComponent<CampaignPostGameUI>();
  ui->campaign = mode;
  MenuStyle::Dim(go, "Dim", 0);
  // The window is 1540 wide, so the fit keeps a margin of 10 pixels on each side.
  go.AddComponent<UIFitWidth>()->width = 1560;
  BuildPostGameFx(go, *ui);
  UISprite* window = MenuStyle::Window(go, "Window", "", {1540, 820}, {0, -60}, 2);
  GameObject& w = window->gameObject();
  PopWhenShown(w, 0.4f, 0.6f);
  BuildPostGameHeadline(w, *ui);
  BuildPostGameStats(w, *ui);
  BuildPostGameMissions(w, *ui);
  BuildPostGameTotals(w, *ui);
  BuildPostGameButtons(w, *ui);
  Ref<CampaignPostGameUI> self(ui);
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
// Effects over the arena

void BuildEffects(GameObject& root, SoloMode* mode) {
  // Takes a SoloMode, not the campaign's own class, so any mode derived from it gets the same
  // three effects through its bossFight, loseEffect and winEffect fields.
  UIPanel* panel = UIFactory::Panel(root, "MatchEffects", kEffectsDepth);
  GameObject& go = panel->gameObject();

  GameObject* boss = UIFactory::Group(go, "BossFight", {0, 180});
  Sliced(*boss, "Ribbon", "panel_header", {760, 140}, {0, 0}, 1);
  MenuStyle::Title(*boss, "Title", "BOSS FIGHT!", 80, {0, 8}, 3, MenuStyle::kGold);
  auto* banner = boss->AddComponent<MatchBanner>();
  banner->pop = MenuStyle::PopIn(*boss, 0.4f, 0.2f);
  auto* fade = boss->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.4f;
  // Off until MatchBanner starts it after the hold; otherwise the banner would begin to fade as
  // soon as it appeared.
  fade->SetEnabled(false);
  banner->fade = fade;
  boss->AddComponent<UIPanel>()->depth = kEffectsDepth;  // the fade acts on the whole banner
  boss->SetActive(false);
  mode->bossFight = boss;

  // Unlike the boss banner, the loss and win effects carry no MatchBanner, so they stay on until
  // someone hides them.
  GameObject* lose = UIFactory::Group(go, "LoseEffect");
  UIFactory::Sprite(*lose, "Tint", "white", {4200, 1300}, {0, 0}, 0)->SetColor({0.35f, 0, 0, 0.35f});
  MenuStyle::Title(*lose, "Title", "DEFEATED", 110, {0, 80}, 2, {1, 0.45f, 0.4f, 1});
  lose->SetActive(false);
  mode->loseEffect = lose;

  GameObject* win = UIFactory::Group(go, "WinEffect");
  MenuStyle::Title(*win, "Title", "VICTORY!", 110, {0, 80}, 2, MenuStyle::kGold);
  win->SetActive(false);
  mode->winEffect = win;
}

}  // namespace

// First half of building a match scene: camera, shared layers, arena objects, UI root and
// controller. The caller then adds its mode and screens to the returned stage and must end with
// FinishMatchStage, which closes the batch opened here.
MatchStage BuildMatchStage(Runtime& rt, const char* uiRootName) {
  MenuStyle::EnsureArt(rt);

  GameObject* cam = rt.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  // This is half the view's height: 64 units tall and about 113.8 wide at 16:9. On a 4:3 screen,
  // keeping that width takes a half height of 32 * (16/9) / (4/3), about 42.7.
  camera->orthographicSize = 32;
  // Both archers' halves of the arena stay in view on 4:3 tablets: the view grows taller there.
  camera->minimumAspect = 16.f / 9.f;
  camera->backgroundColor = MenuStyle::kNight;
  cam->AddComponent<CameraShake>();  // a headshot nudges the view

  // A run that opens this scene first (a test, --scene) gets the layers the menu would have made.
  if (!GameData::instance()) rt.CreateGameObject("GameData")->AddComponent<GameData>();
  // The catalogue has to exist from here on: the portraits and the result screen's mission rows
  // read it while they are built, and without it they would give no portraits and unhidden surplus
  // rows.
  BuildAnimatedBackground(rt);
  VictorySpinUI::Register(rt);
  HollidayBoxRewardUI::Register(rt);
  if (!ShopUI::instance()) BuildShopLayer(rt);

  rt.CreateGameObject("GameBounder")->AddComponent<GameBounder>();
  MatchStage stage;
  stage.grid = rt.CreateGameObject("SpawnGrid")->AddComponent<SpawnGrid>();

  // Stays open when this function returns, so the mode and screens the caller builds fall into the
  // same batch. FinishMatchStage ends it.
  rt.BeginBatch();
  GameObject* feedback = rt.CreateGameObject("Feedback");
  feedback->AddComponent<ParticlesController>();
  feedback->AddComponent<FloatingTextController>();

  stage.bar = rt.Instantiate(DuelPrefabs::MovingBar(), "MovingBar", {0, 0, 0});
  // Starts hidden; FinishMatchStage hands its position tween to the mode.
  stage.bar->SetActive(false);

  UIRoot* uiRoot = UIFactory::Root(rt, uiRootName);
  stage.ui = &uiRoot->gameObject();

  // The stage keeps the object as well as the component, because FinishMatchStage may add the
  // autoplay bot to it.
  stage.controllerObject = rt.CreateGameObject("PlayerController");
  stage.controller = stage.controllerObject->AddComponent<PlayerController>();
  // Below every button of the screens, so that they keep their presses.
  stage.controller->dragger = DragScreen::Create(*stage.ui, "DragScreen");
  return stage;
}

// Second half of the build: gives the mode the arena's objects. Call it once per stage, after the
// mode's screens have been set.
void FinishMatchStage(Runtime& rt, const MatchStage& stage, SoloMode* mode) {
  mode->spwnGrid = stage.grid;
  mode->controller = stage.controller;
  mode->ThanhLenXuong = stage.bar->GetComponent<TweenPosition>();
  if (rt.Service<LaunchSettings>().autoplay) {
    auto* bot = stage.controllerObject->AddComponent<AutoplayBot>();
    bot->controller = stage.controller;
    bot->game = mode;
    bot->SetEnabled(false);  // the driver lets it play while the match runs
  }
  // Comes last, so that the mode and the bot have all their references before the batch ends.
  rt.EndBatch();
}

// The builders above are local to this file; the Match functions give other scenes the same
// screens and widgets without copying the layout.
CampaignIngameUI* BuildMatchIngame(Runtime& rt, GameObject& root, PlayerController* controller,
                                   const std::function<CampaignIngameUI*(GameObject&)>& add) {
  return BuildIngame(rt, root, controller, add);
}

CampaignPauseUI* BuildMatchPause(GameObject& root, const std::function<CampaignPauseUI*(GameObject&)>& add) {
  return BuildPause(root, add);
}

void BuildMatchEffects(GameObject& root, SoloMode* mode) { BuildEffects(root, mode); }

UISprite* MatchSliced(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 pos,
                      int depth) {
  return Sliced(parent, name, sprite, size, pos, depth);
}

// Takes no colour, so the text is always the default cream.
UILabel* MatchLeftText(GameObject& parent, const std::string& name, std::string_view text, float size, Vector2 pos,
                       int depth) {
  return LeftText(parent, name, text, size, pos, depth);
}

void MatchPopWhenShown(GameObject& window, float duration, float from) { PopWhenShown(window, duration, from); }

// The mode is created before the screens because each of them is given a pointer to it. All
// screens are in place before FinishMatchStage runs.
void BuildCampaignScene(Runtime& rt) {
  const MatchStage stage = BuildMatchStage(rt, "CampaignUI");
  GameObject& ui = *stage.ui;

  GameObject* modeGo = rt.CreateGameObject("CampaignMode");
  auto* mode = modeGo->AddComponent<CampaignMode>();
  // The lambda is called inside BuildIngame before any widget is made, so the screen knows its
  // mode from the start.
  mode->ingame = BuildIngame(rt, ui, stage.controller, [mode](GameObject& go) {
    auto* screen = go.AddComponent<CampaignIngameUI>();
    screen->campaign = mode;
    return screen;
  });
  BuildEffects(ui, mode);
  mode->pregame = BuildPregame(ui, mode);
  mode->pausegame = BuildPause(ui, [mode](GameObject& go) {
    auto* screen = go.AddComponent<CampaignPauseUI>();
    screen->campaign = mode;
    return screen;
  });
  mode->postgame = BuildPostGame(ui, mode);
  FinishMatchStage(rt, stage, mode);
}

// Only stores the builder under the scene's name; nothing is built until that scene is opened. The
// name is the key for loading it, so the two must stay the same.
void RegisterCampaignScene(Runtime& rt) {
  rt.scenes().Register("gameplay-campaign", BuildCampaignScene);
  // The autoplay driver is installed once, at registration, while the bot it steers is added anew
  // by FinishMatchStage for each stage built. Both depend on the same launch setting.
  if (rt.Service<LaunchSettings>().autoplay) CampaignAutoplay::Install(rt);
}

}  // namespace game
