/*
 * Draws the leaderboard screen as a card with a row for each board, sized to their number. Show
 * reads the entries through the service it is given while it builds, so the screen is a snapshot
 * and a later score appears at the next Show. screen_ refers to the screen that is up; the close
 * button, the back key and Show itself end it through Close.
 */
#include "services/LocalLeaderboardPanel.h"

#include <cstdio>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/LocalAdArt.h"
#include "services/LocalUIKit.h"

namespace game {

using namespace engine;

namespace {

struct PanelHandle {
  Ref<LocalLeaderboardPanel> panel;
};

// Above the game's screens, below the consent form and the ads.
constexpr int kScreenDepth = 900;
const Color kCard{0.10f, 0.12f, 0.20f, 0.97f};
const Color kRow{0.16f, 0.19f, 0.30f, 1};
const Color kText{0.95f, 0.95f, 0.98f, 1};
const Color kMuted{0.65f, 0.68f, 0.78f, 1};
const Color kGold{1, 0.82f, 0.30f, 1};

std::string DateText(std::int64_t ticks) {
  const CivilTime c = CivilFromTicks(ticks);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buf;
}

}  // namespace

// Makes the panel and its persistent root once and then finds it through the handle; an empty
// reference leads to a new one.
LocalLeaderboardPanel& LocalLeaderboardPanel::Of(Runtime& rt) {
  auto& handle = rt.Service<PanelHandle>();
  if (LocalLeaderboardPanel* p = handle.panel.get()) return *p;
  LocalAdArt::Register(rt.sprites());
  UIRoot* root = UIFactory::Root(rt, "LocalLeaderboard");
  rt.DontDestroyOnLoad(&root->gameObject());
  auto* panel = root->gameObject().AddComponent<LocalLeaderboardPanel>();
  handle.panel = panel;
  return *panel;
}

void LocalLeaderboardPanel::Show(const std::vector<GameServicesService::Board>& boards,
                                 const GameServicesService& service) {
  Runtime& rt = runtime();
  Close();
  rt.BeginBatch();
  LocalUIKit kit(rt);
  UIPanel* panel = UIFactory::Panel(gameObject(), "Screen", kScreenDepth);
  panel->overlay = true;
  GameObject& p = panel->gameObject();
  screen_ = &p;
  Ref<LocalLeaderboardPanel> self(this);
  UIBackHandler::Add(p, [self] {
    if (self) self->Close();
  });
  kit.Blocker(p);
  kit.Picture(p, "Dim", "white", {kit.screenWidth() + 400, 1200}, {0, 0}, Color{0.02f, 0.03f, 0.08f, 0.7f}, 0);
  const float rowsHeight = static_cast<float>(boards.size()) * 130.f;
  // Two boards give a height of 560 and a top of 280: rows at 40 and -90, the Close button at
  // -205. The 300 is what title, subtitle and button take, and the gap between the last row and
  // the button stays 15 however many rows there are.
  const float height = 300 + rowsHeight;
  UISprite* card = kit.Rounded(p, "Card", {1200, height}, 36, {0, 0}, kCard, 2, true);
  GameObject& c = card->gameObject();
  const float top = height * 0.5f;
  kit.Text(c, "Title", "Leaderboards", 52, {0, top - 70}, kText, true, UIPivot::Center, 3);
  kit.Text(c, "Subtitle", "Your best, and the day you reached it", 30, {0, top - 120}, kMuted, false, UIPivot::Center,
           3);
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const float y = top - 240 - static_cast<float>(i) * 130.f;
    UISprite* row = kit.Rounded(c, "Row" + std::to_string(i), {1100, 110}, 24, {0, y}, kRow, 3);
    GameObject& r = row->gameObject();
    const auto entry = service.PlayerEntry(boards[i].id);
    kit.Text(r, "Title", boards[i].title, 36, {-520, 0}, kText, true, UIPivot::Left, 4);
    kit.Text(r, "Value", entry ? std::to_string(entry->value) : "-", 44, {250, 0}, kGold, true, UIPivot::Right, 4);
    kit.Text(r, "Date", entry ? DateText(entry->reachedTicks) : "not yet", 30, {520, 0}, kMuted, false, UIPivot::Right,
             4);
  }
  kit.RoundedButton(
      c, "Close", {300, 90}, 45, {0, -top + 75}, Color{0.25f, 0.45f, 0.95f, 1}, "Close", 36, kText,
      [self] {
        if (self) self->Close();
      },
      3);
  rt.EndBatch();
}

void LocalLeaderboardPanel::Close() {
  // Deferred: Close may run inside the screen's own button.
  if (GameObject* s = screen_.get()) {
    // Hidden at once, since the object itself goes later; otherwise the old screen could still be
    // seen beside one that Show builds next.
    s->SetActive(false);
    runtime().Destroy(s);
  }
  // Emptied here so that showing() is false right away and Show can store its new screen.
  screen_ = {};
}

}  // namespace game
