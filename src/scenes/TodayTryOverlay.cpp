/*
 * Builds the overlay as one hidden object tree and ties it to its TodayTryUI component. The dummy
 * stand goes on the left of the window and the buttons on the right. The component gets pointers
 * to the objects it works on as they are made, so it holds them before the overlay is first
 * opened. Taps and the back key travel the other way, through a checked Ref to the component's
 * methods.
 */
#include "scenes/TodayTryOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/MenuStyle.h"
#include "menus/TodayTryUI.h"

namespace game {

using namespace engine;

namespace {
// Over the menu's panels, below the shop layer's chest reveal (the claim opens it on top).
constexpr int kTodayTryDepth = 60;
}  // namespace

GameObject* BuildTodayTryOverlay(GameObject& overlays) {
  UIPanel* panel = UIFactory::Panel(overlays, "TodayTry", kTodayTryDepth);
  GameObject& go = panel->gameObject();
  // Hidden from the start: the overlay first refreshes when it opens, with its references set.
  go.SetActive(false);
  MenuStyle::Dim(go, "Dim", 0);
  UISprite* window = MenuStyle::Window(go, "Window", "TODAY'S TRY", {1300, 800}, {0, -30}, 1);
  GameObject& w = window->gameObject();
  MenuStyle::PopIn(w, 0.35f, 0.7f);
  auto* ui = go.AddComponent<TodayTryUI>();
  Ref<TodayTryUI> self(ui);

  MenuStyle::Text(w, "Hint", "Fight a survival match in today's premium gear", MenuStyle::kBodySize, {0, 250}, 4,
                  MenuStyle::kMuted);
  // The outfit, bow and figure are children of the stand, so their positions count from its
  // centre: the outfit at {-30, 10} lies at {-350, -50} in the window. Depths 2 to 5 stack stand,
  // outfit, bow and figure view.
  UISprite* stand = UIFactory::Sprite(w, "Dummy", "panel_dark", {520, 560}, {-320, -60}, 2);
  stand->type = UISprite::Type::Sliced;
  GameObject* figure = UIFactory::Group(stand->gameObject(), "Figure", {0, -15});
  auto* view = figure->AddComponent<UIRendererView>();
  view->depth = 5;
  view->SetSize(480, 540);
  ui->dummy = figure;
  ui->dummyOutfit = UIFactory::Sprite(stand->gameObject(), "Outfit", "char0", {300, 300}, {-30, 10}, 3);
  ui->dummyBow = UIFactory::Sprite(stand->gameObject(), "Bow", "bow0", {170, 170}, {130, -120}, 4);

  // The helper runs only inside this function, so it may hold w by reference. The click handler
  // outlives it and therefore copies the Ref and the method pointer.
  auto button = [&w, self](const char* name, const char* sprite, Vector2 size, Vector2 pos, const char* text,
                           void (TodayTryUI::*op)(), const char* icon = "", float iconSize = 0) {
    return MenuStyle::Button(
        w, name, sprite, size, pos, text,
        [self, op] {
          if (TodayTryUI* t = self.get()) (t->*op)();
        },
        6, icon, iconSize);
  };
  auto free = button("FreeTryButton", "Button_Green", {440, 130}, {300, 60}, "TRY FREE", &TodayTryUI::TryThisLoadout,
                     "Button_Play", 80);
  ui->FreeTryButton = &free.sprite->gameObject();
  // Same place and size as the free button, so with both active they would lie on top of each
  // other.
  auto video = button("VideoTryButton", "Button_Green", {440, 130}, {300, 60}, "TRY AGAIN",
                      &TodayTryUI::WatchVideoToTryThisLoadout, "Button_Video", 80);
  ui->VideoTryButton = &video.sprite->gameObject();
  ui->sprVideoTry = video.sprite;
  ui->videoTryTouch = video.button->touchArea();
  ui->lbVideoLeft = MenuStyle::Text(w, "VideoLeft", "", MenuStyle::kSmallSize, {300, -30}, 4, MenuStyle::kCream);
  auto claim = button("ClaimRewardButton", "Button_Purple", {400, 120}, {300, -150}, "CLAIM", &TodayTryUI::ClaimReward,
                      "chest_common", 90);
  ui->ClaimRewardButton = &claim.sprite->gameObject();
  ui->lbClaimDesc = MenuStyle::Text(w, "ClaimDesc", "", MenuStyle::kSmallSize, {300, -240}, 4, MenuStyle::kMuted);
  ui->lbMessage = MenuStyle::Text(w, "Message", "", MenuStyle::kSmallSize, {0, -330}, 4, MenuStyle::kGold);
  // Half of the 1300 by 800 window is 650 by 400, so a button of 100 centred at {600, 350} sits
  // flush in its top right corner.
  button("CloseButton", "Button_Close", {100, 100}, {600, 350}, "", &TodayTryUI::Close);
  UIBackHandler::Add(go, [self] {
    if (TodayTryUI* t = self.get()) t->Close();
  });
  return &go;
}

}  // namespace game
