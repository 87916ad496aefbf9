// The two-player mode in its real scene: the clock text, the winner table, the world choice,
// kills and respawns away from the fallen archer, the end locked against late deaths, the
// result screen, two fingers playing at once through the real input path, and a match that
// writes nothing to the profile but the match count.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "duel/DragScreen.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "modes/TwoPlayersIngameUI.h"
#include "modes/TwoPlayersMode.h"
#include "modes/TwoPlayersPostGameUI.h"
#include "modes/TwoPlayersPregameUI.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "scenes/TwoPlayersScene.h"
#include "services/FakeMediation.h"
#include "services/ServiceComponents.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game {
namespace {

using engine::PointerPhase;
using engine::Vector2;

TEST(TwoPlayersRules, ClockText) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{60, "00:60"}, {10, "00:10"}, {9, "00:9"}, {1, "00:1"}, {0, "00:0"}, {-2, "00:0"}};
  for (const auto& c : cases) EXPECT_EQ(TwoPlayersMode::ClockText(c.seconds), c.text) << c.seconds;
}

TEST(TwoPlayersRules, KillsThenHeadshotsThenADraw) {
  struct Case {
    int lk, rk, lh, rh, winner;
    const char* text;
  } cases[] = {
      {0, 0, 0, 0, TwoPlayersMode::kDraw, "DRAW!"},
      {3, 3, 2, 1, TwoPlayersMode::kLeftWins, "Player 1 Wins"},
      {3, 3, 1, 2, TwoPlayersMode::kRightWins, "Player 2 Wins"},
      {4, 3, 0, 3, TwoPlayersMode::kLeftWins, "Player 1 Wins"},  // kills come before headshots
      {2, 5, 2, 0, TwoPlayersMode::kRightWins, "Player 2 Wins"},
      {5, 5, 4, 4, TwoPlayersMode::kDraw, "DRAW!"},
  };
  for (const auto& c : cases) {
    const int w = TwoPlayersMode::WinSide(c.lk, c.rk, c.lh, c.rh);
    EXPECT_EQ(w, c.winner) << c.lk << ":" << c.rk << " " << c.lh << ":" << c.rh;
    EXPECT_EQ(TwoPlayersMode::ResultText(w), c.text);
  }
}

struct TwoPlayersRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::shared_ptr<test::FakeMediation> ads = std::make_shared<test::FakeMediation>();
  std::unique_ptr<engine::Runtime> rt;
  GameData* data = nullptr;
  TwoPlayersMode* mode = nullptr;
  TwoPlayersPregameUI* pregame = nullptr;
  TwoPlayersPostGameUI* post = nullptr;

  TwoPlayersRuntime() {
    engine::RuntimeOptions ro;
    ro.seed = 11;
    ro.clockStartTicks = engine::TicksFromCivil({2025, 4, 2, 10, 0, 0});
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.inMemoryPreferences = true;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    rt = std::make_unique<engine::Runtime>(ro);
    ServiceProviders::Of(*rt).SetMediation(ads);
    for (const char* s : {"menu", "gameplay-campaign", "gameplay-survival"})
      rt->scenes().Register(s, [](engine::Runtime&) {});
    rt->scenes().Register("gameplay-2players", BuildTwoPlayersScene);
    engine::GameObject* dataGo = rt->CreateGameObject("GameData");
    engine::GameObject* missionGo = rt->CreateGameObject("DailyMissions", &dataGo->transform());
    data = dataGo->AddComponent<GameData>();
    data->dmController = missionGo->AddComponent<DailyMissionController>();
    AddServiceComponents(*rt);
    rt->Frame();
    rt->scenes().LoadScene("gameplay-2players");
    rt->Frame();
    rt->Frame();
    mode = rt->FindObjectOfType<TwoPlayersMode>(true);
    pregame = rt->FindObjectOfType<TwoPlayersPregameUI>(true);
    post = rt->FindObjectOfType<TwoPlayersPostGameUI>(true);
  }
  Stickman* Left() const { return mode->ArcherOf(Player_Side::Left); }
  Stickman* Right() const { return mode->ArcherOf(Player_Side::Right); }
  void Start() {
    ASSERT_EQ(mode->state(), Gameplay_State::Pregame);
    pregame->StartGame();
    ASSERT_EQ(mode->state(), Gameplay_State::Ingame);
  }
  // `victim` dies to `killer`'s arrow, in the head or the chest.
  static void Kill(Stickman* victim, Stickman* killer, bool head) {
    ASSERT_TRUE(victim && victim->IsAlive());
    for (StickmanPart* p : victim->gameObject().GetComponentsInChildren<StickmanPart>(true))
      if (p->gameObject().name == (head ? "Head" : "Chest")) {
        p->TakeDamage(1e7f, {head ? -1.f : 1.f, 0}, killer, false);
        break;
      }
    ASSERT_FALSE(victim->IsAlive());
  }
  std::string Text(const char* path) const {
    engine::GameObject* go = rt->Find(path);
    auto t = go ? rt->ui().LabelTextOf(*go) : std::nullopt;
    return t ? t->second : "<none>";
  }
  void RunSeconds(double s) {
    const double end = rt->time().timeAsDouble() + s;
    while (rt->time().timeAsDouble() < end) rt->Frame();
  }
};

TEST(TwoPlayersPregame, TheWorldChoiceWrapsWithinTheShorterList) {
  TwoPlayersRuntime t;
  ASSERT_NE(t.pregame, nullptr);
  const int worlds = t.data->GetWorldCount();
  ASSERT_GE(worlds, 3);
  EXPECT_EQ(t.mode->currentWorld, 0);
  EXPECT_EQ(t.Text("TwoPlayersUI/Pregame/Window/WorldName"), t.data->GetWorld(0)->name);
  // As many pictures as worlds: past the last is the first, before the first the last.
  t.pregame->PrevWorld();
  EXPECT_EQ(t.mode->currentWorld, t.pregame->WorldChoiceCount() - 1);
  t.pregame->NextWorld();
  EXPECT_EQ(t.mode->currentWorld, 0);
  // Fewer pictures than worlds: the pictures bound it.
  t.pregame->backgrounds = {"world_cover0", "world_cover1", "world_cover2"};
  t.pregame->SelectWorld(2);
  t.pregame->NextWorld();
  EXPECT_EQ(t.mode->currentWorld, 0);
  t.pregame->PrevWorld();
  EXPECT_EQ(t.mode->currentWorld, 2);
  EXPECT_EQ(t.pregame->bgImage->spriteName(), "world_cover2");
  EXPECT_EQ(t.Text("TwoPlayersUI/Pregame/Window/WorldName"), t.data->GetWorld(2)->name);
  // More pictures than worlds: the worlds bound it, so every name has its picture.
  t.pregame->backgrounds.clear();
  for (int i = 0; i < worlds + 3; ++i) t.pregame->backgrounds.push_back("world_cover" + std::to_string(i % 5));
  EXPECT_EQ(t.pregame->WorldChoiceCount(), worlds);
  t.pregame->SelectWorld(worlds - 1);
  t.pregame->NextWorld();
  EXPECT_EQ(t.mode->currentWorld, 0);
  // None: the first world's name.
  t.pregame->backgrounds.clear();
  t.pregame->NextWorld();
  EXPECT_EQ(t.mode->currentWorld, 0);
  EXPECT_EQ(t.Text("TwoPlayersUI/Pregame/Window/WorldName"), t.data->GetWorld(0)->name);
  // The display archers stand either side, left blue facing right, right red facing left.
  auto* left = t.rt->Find("DisplayLeft");
  auto* right = t.rt->Find("DisplayRight");
  ASSERT_TRUE(left && right);
  EXPECT_LT(left->transform().position().x, 0);
  EXPECT_GT(right->transform().position().x, 0);
  EXPECT_EQ(left->GetComponent<Stickman>()->teamID, 0);
  EXPECT_EQ(right->GetComponent<Stickman>()->teamID, 1);
}

TEST(TwoPlayersMatch, KillsScoreAndTheFallenComeBackAwayFromWhereTheyFell) {
  TwoPlayersRuntime t;
  t.Start();
  ASSERT_TRUE(t.Left() && t.Right());
  EXPECT_LT(t.Left()->transform().position().x, 0);
  EXPECT_GT(t.Right()->transform().position().x, 0);
  EXPECT_EQ(t.Left()->PlayerLevel, 0);
  EXPECT_EQ(t.Text("TwoPlayersUI/Ingame/Clock/Time"), "00:60");
  EXPECT_TRUE(t.rt->Find("DisplayLeft") == nullptr || !t.rt->Find("DisplayLeft")->activeInHierarchy());

  for (int round = 0; round < 3; ++round) {
    Stickman* fallen = t.Right();
    const auto where = fallen->transform().position();
    TwoPlayersRuntime::Kill(fallen, t.Left(), round == 0);
    Stickman* fresh = t.Right();
    ASSERT_NE(fresh, fallen) << "the right archer comes back at once";
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_GT(fresh->transform().position().x, 0);
    EXPECT_GT((fresh->transform().position() - where).magnitude(), 1.f) << "away from the dead archer";
    t.rt->Frame();
  }
  TwoPlayersRuntime::Kill(t.Left(), t.Right(), true);
  EXPECT_EQ(t.mode->leftKill, 3);
  EXPECT_EQ(t.mode->leftHeadshot, 1);
  EXPECT_EQ(t.mode->rightKill, 1);
  EXPECT_EQ(t.mode->rightHeadshot, 1);
  int living = 0;
  for (auto& r : t.mode->sticks) living += r && r->IsAlive();
  EXPECT_EQ(living, 2);
  EXPECT_EQ(t.mode->sticks.size(), 2u) << "the fallen leave the list";
}

TEST(TwoPlayersMatch, TheClockEndsItAndLaterDeathsChangeNothing) {
  TwoPlayersRuntime t;
  const int plays = t.rt->prefs().GetInt("PlayCount", 0);
  std::map<std::string, engine::PrefValue> before;
  for (const std::string& key : t.rt->prefs().Keys())
    if (auto v = t.rt->prefs().Get(key)) before[key] = *v;
  t.Start();
  t.RunSeconds(9.5);
  EXPECT_EQ(t.Text("TwoPlayersUI/Ingame/Clock/Time"), "00:51");
  // A pause holds the clock.
  t.mode->PauseGame();
  for (int i = 0; i < 300; ++i) t.rt->Frame();
  EXPECT_EQ(t.mode->playTime, 51);
  t.mode->ResumeGame();
  t.RunSeconds(41);
  EXPECT_EQ(t.Text("TwoPlayersUI/Ingame/Clock/Time"), "00:10");
  t.RunSeconds(1);
  EXPECT_EQ(t.Text("TwoPlayersUI/Ingame/Clock/Time"), "00:9");
  // A kill in the last second counts.
  t.RunSeconds(8);
  ASSERT_EQ(t.mode->state(), Gameplay_State::Ingame);
  TwoPlayersRuntime::Kill(t.Right(), t.Left(), false);
  t.RunSeconds(1.2);
  ASSERT_EQ(t.mode->state(), Gameplay_State::PostGame);
  EXPECT_NEAR(t.mode->MatchSeconds(), 60, 0.05);
  EXPECT_EQ(t.mode->winSide, TwoPlayersMode::kLeftWins);
  // Deaths after the end (an arrow still in flight): no score, nobody comes back.
  const std::size_t sticks = t.mode->sticks.size();
  for (auto& r : t.mode->sticks)
    if (Stickman* s = r.get(); s && s->IsAlive()) s->TakeDamageFromOtherResources(1e7f, nullptr, DamageType::Plain);
  EXPECT_EQ(t.mode->leftKill, 1);
  EXPECT_EQ(t.mode->rightKill, 0);
  EXPECT_EQ(t.mode->sticks.size(), sticks);
  t.mode->Endgame();  // a second end changes nothing
  EXPECT_EQ(t.mode->winSide, TwoPlayersMode::kLeftWins);

  t.rt->Frame();
  EXPECT_EQ(t.Text("TwoPlayersUI/PostGame/Window/Result"), "Player 1 Wins");
  EXPECT_EQ(t.Text("TwoPlayersUI/PostGame/Window/Left/Kills"), "Kills: 1");
  EXPECT_EQ(t.Text("TwoPlayersUI/PostGame/Window/Right/Kills"), "Kills: 0");
  EXPECT_EQ(t.Text("TwoPlayersUI/PostGame/Window/Left/Headshots"), "Headshots: 0");
  ASSERT_TRUE(t.rt->Find("DisplayLeft") && t.rt->Find("DisplayRight"));

  // Nothing in the profile moved but the match count. (The interstitial's timer and the rating
  // prompt's variant are the ad and rating layers' own keys, written at their first use.)
  EXPECT_EQ(t.rt->prefs().GetInt("PlayCount", 0), plays + 1);
  for (const std::string& key : t.rt->prefs().Keys()) {
    if (key == "PlayCount" || key == "RateType" || key == "Vant_TimeShowAds") continue;
    auto it = before.find(key);
    ASSERT_NE(it, before.end()) << "new key " << key;
    EXPECT_EQ(t.rt->prefs().Get(key), it->second) << key;
  }

  VelmoraBridge* bridge = VelmoraBridge::instance(*t.rt);
  ASSERT_NE(bridge, nullptr);
  t.post->Share();
  EXPECT_EQ(bridge->sharesRequested(), 1);
  t.post->Replay();
  t.rt->Frame();
  t.rt->Frame();
  EXPECT_EQ(t.rt->scenes().activeScene(), "gameplay-2players");
}

// Two fingers at once through the real input path: each half's finger aims only its own
// archer, a finger that crosses the middle stays with its side, a third finger and a press on
// the divider aim nobody, and both releases shoot.
TEST(TwoPlayersMatch, TwoFingersAimAndShootAtOnce) {
  TwoPlayersRuntime t;
  t.Start();
  t.rt->Frame();
  engine::UISystem& ui = t.rt->ui();
  auto push = [&](int id, PointerPhase phase, Vector2 virtualAt) {
    t.rt->input().PushPointer({id, phase, ui.VirtualToScreen(virtualAt)});
  };
  DragScreen* dl = t.mode->controllerLeft->dragger.get();
  DragScreen* dr = t.mode->controllerRight->dragger.get();
  Stickman* left = t.Left();
  Stickman* right = t.Right();

  push(1, PointerPhase::Down, {-400, 0});
  push(2, PointerPhase::Down, {400, 0});
  push(3, PointerPhase::Down, {-600, 200});  // a third finger on the left: ignored
  push(4, PointerPhase::Down, {0, 100});  // on the divider: nobody's
  t.rt->Frame();
  EXPECT_TRUE(dl->dragging);
  EXPECT_TRUE(dr->dragging);
  EXPECT_EQ(dl->dragPointer, 1);
  EXPECT_EQ(dr->dragPointer, 2);
  for (int i = 1; i <= 8; ++i) {
    push(1, PointerPhase::Move, {-400.f - 30 * i, -20.f * i});
    push(2, PointerPhase::Move, {400.f + 30 * i, -10.f * i});
    push(3, PointerPhase::Move, {-600, 200.f + 40 * i});
    push(4, PointerPhase::Move, {-50.f * i, 100});
    t.rt->Frame();
  }
  // Finger 2 strays over to the left half: still the right player's.
  push(2, PointerPhase::Move, {-100, -80});
  t.rt->Frame();
  const auto lineL = t.mode->controllerLeft->line.get();
  const auto lineR = t.mode->controllerRight->line.get();
  ASSERT_EQ(lineL->positionCount(), 2);
  ASSERT_EQ(lineR->positionCount(), 2);
  EXPECT_LT(lineL->GetPosition(1).x, lineL->GetPosition(0).x) << "the left finger pulls back to the left";
  EXPECT_LT(lineR->GetPosition(1).x, 0) << "the right finger is followed across the middle";
  EXPECT_TRUE(left->aimingYa);
  EXPECT_TRUE(right->aimingYa);
  push(3, PointerPhase::Up, {-600, 520});
  push(4, PointerPhase::Up, {-400, 100});
  t.rt->Frame();
  EXPECT_EQ(left->counters.arrows, 0) << "the third finger's release fires nothing";
  EXPECT_TRUE(dl->dragging);
  push(1, PointerPhase::Up, {-640, -160});
  push(2, PointerPhase::Up, {-100, -80});
  t.rt->Frame();
  EXPECT_EQ(left->counters.arrows, 1);
  EXPECT_EQ(right->counters.arrows, 1);
  EXPECT_FALSE(dl->dragging);
  EXPECT_FALSE(dr->dragging);
}

}  // namespace
}  // namespace game
