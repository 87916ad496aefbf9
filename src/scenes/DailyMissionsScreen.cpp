// The daily missions panel as an editor would have saved it. Layout in virtual pixels (1080
// high, origin at the screen centre).
#include "scenes/DailyMissionsScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/DailyMissionItem.h"
#include "menus/DailyMissionUI.h"
#include "menus/MenuStyle.h"
#include "menus/PanelAnimations.h"
#include "menus/PanelsController.h"
#include "profile/DailyMissionController.h"

namespace game {

using namespace engine;

namespace {

// Assembles the panel around a single DailyMissionUI component and hands it the widgets it works
// with. The component is created first, because the row, claim-all and new-set builders all need a
// Ref to it. Button callbacks reach the game logic through a Ref that is tested before use, so a
// click does nothing once the target is gone. The mission group and the new-set group share the
// same window.
constexpr int kRows = 3;
constexpr float kRowWidth = 1280, kRowHeight = 136;

UISprite* Sliced(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 pos,
                 int depth) {
  UISprite* s = UIFactory::Sprite(parent, name, sprite, size, pos, depth);
  s->type = UISprite::Type::Sliced;
  return s;
}

DailyMissionItem* BuildRow(GameObject& group, int i, const Ref<DailyMissionUI>& panel) {
  // Rows step down by 156 for a height of 136, which leaves a gap of 20: their centres are at 200,
  // 44 and -112.
  const float y = 200 - static_cast<float>(i) * 156;
  UISprite* back = Sliced(group, "Mission" + std::to_string(i), "panel_dark", {kRowWidth, kRowHeight}, {0, y}, 2);
  GameObject& r = back->gameObject();
  auto* row = r.AddComponent<DailyMissionItem>();
  row->controller = panel;
  row->id = i;
  row->sprIcon = UIFactory::Sprite(r, "Icon", "killlll", {100, 100}, {-570, 0}, 4);
  UILabel* desc = MenuStyle::Title(r, "Desc", "", MenuStyle::kBodySize, {-500, 0}, 4);
  // With the pivot on the left, x is where the text begins: the label runs from -500 to 140 and
  // stops short of the reward icon, whose left edge is at 158.
  desc->pivot = UIPivot::Left;
  desc->SetSize(640, 100);
  desc->SetOverflow(UILabel::Overflow::ShrinkContent);
  desc->alignment = UILabel::Alignment::Left;
  row->lbDesc = desc;
  row->sprReward = UIFactory::Sprite(r, "RewardIcon", "Icon_Gold", {64, 64}, {190, 0}, 4);
  UILabel* reward = MenuStyle::Title(r, "Reward", "0", MenuStyle::kBodySize, {233, 2}, 4, MenuStyle::kGold);
  reward->pivot = UIPivot::Left;
  row->lbReward = reward;
  Ref<DailyMissionItem> self(row);
  auto claim = MenuStyle::Button(
      r, "ClaimButton", "Button_Gray", {260, 104}, {500, 0}, "0/0",
      [self] {
        if (self) self->CollectPrize();
      },
      5);
  claim.label->SetFontSize(MenuStyle::kSmallSize + 4);
  // The claim button doubles as the progress display: its own label is the row's progress text,
  // and its sprite goes to the row as well.
  row->sprClaim = claim.sprite;
  row->lbProgress = claim.label;
  return row;
}

void BuildClaimAll(GameObject& group, DailyMissionUI& ui, const Ref<DailyMissionUI>& self) {
  GameObject* holder = UIFactory::Group(group, "ClaimAll", {0, -290});
  UIFactory::Sprite(*holder, "Chest", "chest_common", {150, 136}, {-300, 6}, 4);
  MenuStyle::Text(*holder, "Hint", "Finish all three for a chest", MenuStyle::kSmallSize, {-300, -78}, 4,
                  MenuStyle::kMuted);
  auto all = MenuStyle::Button(
      *holder, "ClaimAllButton", "Button_Gray", {400, 116}, {150, 0}, "0/3",
      [self] {
        if (self) self->ClaimAllDoneReward();
      },
      5);
  // As in the rows, one button carries both the progress of the set and the claim, so the panel
  // gets its sprite and label.
  ui.sprClaimAll = all.sprite;
  ui.lbClaimAll = all.label;
}

void BuildLoadNew(GameObject& w, DailyMissionUI& ui, const Ref<DailyMissionUI>& self) {
  GameObject* group = UIFactory::Group(w, "GroupLoadNew");
  UIFactory::Sprite(*group, "Chest", "chest_rare", {240, 218}, {0, 150}, 4);
  MenuStyle::Title(*group, "Done", "All of today's missions are done!", MenuStyle::kHeaderSize, {0, -10}, 4,
                   MenuStyle::kGold);
  MenuStyle::Text(*group, "Offer", "Want a new set of missions?", MenuStyle::kBodySize, {0, -90}, 4, MenuStyle::kMuted);
  // The label is made from kNewSetPrice, so a change of that constant shows up here without
  // touching the layout.
  MenuStyle::Button(
      *group, "NewWithDiamondButton", "Button_Blue", {340, 116}, {-220, -230},
      std::to_string(DailyMissionUI::kNewSetPrice),
      [self] {
        if (self) self->PurchaseWithDiamond();
      },
      5, "Icon_Ctystal", 76);
  MenuStyle::Button(
      *group, "NewWithVideoButton", "Button_Green", {340, 116}, {220, -230}, "FREE",
      [self] {
        if (self) self->PurchaseWithVideo();
      },
      5, "Button_Video", 76);
  ui.GroupLoadNew = group;
  // Starts hidden because it covers the same area as the mission group, which is left active.
  group->SetActive(false);
}

}  // namespace

DailyMissionUI* BuildDailyMissions(GameObject& panels, PanelsController* controller) {
  GameObject& go = UIFactory::Panel(panels, "DailyMissions", 20)->gameObject();
  auto* ui = go.AddComponent<DailyMissionUI>();
  ui->controller = controller;
  Ref<DailyMissionUI> self(ui);
  MenuStyle::Dim(go, "Dim", 0);
  auto* anims = go.AddComponent<PanelAnimations>();
  UISprite* window = MenuStyle::Window(go, "Window", "DAILY MISSIONS", {1400, 860}, {0, -40}, 1);
  GameObject& w = window->gameObject();
  // The pop-in scales the window alone; the dimmer and the back button hang from the panel itself
  // and keep their size.
  anims->tweener.push_back(MenuStyle::PopIn(w, 0.35f, 0.7f));

  GameObject* missions = UIFactory::Group(w, "GroupMission");
  // The position in dmItem equals the row's id, so rows must be added in this order.
  for (int i = 0; i < kRows; ++i) ui->dmItem.emplace_back(BuildRow(*missions, i, self));
  BuildClaimAll(*missions, *ui, self);
  ui->GroupMission = missions;
  BuildLoadNew(w, *ui, self);

  // Anchored to the corner, not to the window: a 130-unit button centred 95 units in leaves a
  // margin of 30 on both sides.
  GameObject* back = &UIFactory::Anchor(go, "BackHolder", UIAnchor::Side::TopLeft, {95, -95})->gameObject();
  MenuStyle::Button(
      *back, "DailyMissionsBackButton", "Button_Back", {130, 130}, {0, 0}, "",
      [self] {
        if (self) self->BackToMenu();
      },
      20);
  // The back key takes the same way out as the on-screen button, so both must keep calling the
  // same method.
  UIBackHandler::Add(go, [self] {
    if (self) self->BackToMenu();
  });
  return ui;
}

}  // namespace game
