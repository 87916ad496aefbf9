// The back-key stack (one owner, panels register how they close) and the overlays that hold
// the game still (UIGamePause).
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIGamePause.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UIBackAndPauseTest : public UIFixture {
 protected:
  void PressBack(Key k = Key::Escape) {
    rt.input().PushKeyDown(k);
    rt.Frame();
  }
  GameObject& Entry(const std::string& name, UIBackHandler::Layer layer, bool withAction = true) {
    GameObject* go = rt.CreateGameObject(name, &rootObject().transform());
    UIBackHandler::Add(*go, withAction ? std::function<void()>([this, name] { log.push_back(name); }) : nullptr, layer);
    return *go;
  }
  std::vector<std::string> log;
};

TEST_F(UIBackAndPauseTest, TheKeyGoesToTheTopEntryOnly) {
  using L = UIBackHandler::Layer;
  GameObject& screen = Entry("screen", L::Screen);
  GameObject& panel = Entry("panel", L::Panel);
  PressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"panel"})) << "one press, one entry";

  // A screen re-activated after the panel opened stays under it.
  screen.SetActive(false);
  screen.SetActive(true);
  PressBack(Key::Back);
  EXPECT_EQ(log.back(), "panel");

  // Within a layer the latest opened is on top; closing it uncovers the one below.
  GameObject& second = Entry("second", L::Panel);
  PressBack();
  EXPECT_EQ(log.back(), "second");
  second.SetActive(false);
  PressBack();
  EXPECT_EQ(log.back(), "panel");
  // Hidden by its parent counts as closed too.
  GameObject* holder = rt.CreateGameObject("holder", &rootObject().transform());
  panel.transform().SetParent(&holder->transform(), false);
  holder->SetActive(false);
  PressBack();
  EXPECT_EQ(log.back(), "screen");

  // A blocking overlay without an action takes the key: nothing below runs.
  GameObject& ad = Entry("ad", L::Blocking, false);
  const std::size_t before = log.size();
  PressBack();
  PressBack();
  EXPECT_EQ(log.size(), before);
  rt.DestroyImmediate(&ad);
  PressBack();
  EXPECT_EQ(log.back(), "screen");
  rt.DestroyImmediate(&screen);
  EXPECT_EQ(rt.ui().BackTop(), nullptr);
  EXPECT_FALSE(rt.ui().Back());
}

TEST_F(UIBackAndPauseTest, AnActionThatOpensTheNextEntryDoesNotRunItInTheSamePress) {
  using L = UIBackHandler::Layer;
  GameObject* confirm = rt.CreateGameObject("confirm", &rootObject().transform());
  UIBackHandler::Add(
      *confirm, [&] { log.push_back("confirm"); }, L::Panel);
  confirm->SetActive(false);
  GameObject* menu = rt.CreateGameObject("menu", &rootObject().transform());
  UIBackHandler::Add(
      *menu,
      [&, confirm] {
        log.push_back("menu");
        confirm->SetActive(true);
      },
      L::Screen);
  PressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"menu"}));
  PressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"menu", "confirm"}));
}

// Records when its scaled and unscaled waits ended.
struct Waiter : Component {
  double scaledDoneAt = -1, realDoneAt = -1;
  Coroutine Scaled() {
    co_await WaitForSeconds{1};
    scaledDoneAt = runtime().time().unscaledTimeAsDouble();
  }
  Coroutine Real() {
    co_await WaitForSecondsRealtime{1};
    realDoneAt = runtime().time().unscaledTimeAsDouble();
  }
};

TEST_F(UIBackAndPauseTest, AGamePausingOverlayHoldsScaledTimeAndLowersTheMusic) {
  auto* w = rt.CreateGameObject("w")->AddComponent<Waiter>();
  rt.time().SetTimeScale(0.5f);  // the game's own slow motion
  w->StartCoroutine(w->Scaled());
  w->StartCoroutine(w->Real());
  rt.RunFor(0.5);  // 0.25 s of game time
  const double gameTime = rt.time().timeAsDouble();

  GameObject* sheet = rt.CreateGameObject("sheet");
  sheet->AddComponent<UIGamePause>();
  GameObject* ad = rt.CreateGameObject("ad");
  ad->AddComponent<UIGamePause>();
  EXPECT_TRUE(rt.time().held());
  EXPECT_TRUE(rt.audio().musicLowered());
  rt.RunFor(3);
  EXPECT_NEAR(rt.time().timeAsDouble(), gameTime, 1e-9) << "no game time passes under the overlays";
  EXPECT_LT(w->scaledDoneAt, 0);
  EXPECT_GT(w->realDoneAt, 0) << "real time runs on";
  EXPECT_EQ(rt.time().timeScale(), 0.5f) << "the game's own scale is kept";

  sheet->SetActive(false);  // one of two goes: still held
  rt.RunFor(1);
  EXPECT_NEAR(rt.time().timeAsDouble(), gameTime, 1e-9);
  rt.Destroy(ad);
  rt.Frame();
  EXPECT_FALSE(rt.time().held());
  EXPECT_FALSE(rt.audio().musicLowered());
  const double resumedAt = rt.time().unscaledTimeAsDouble();
  rt.RunFor(2);
  ASSERT_GT(w->scaledDoneAt, 0);
  // 0.75 s of game time were left at half speed: 1.5 s after the overlays went.
  EXPECT_NEAR(w->scaledDoneAt - resumedAt, 1.5, 0.05);
  sheet->SetActive(true);
  sheet->SetActive(false);
  EXPECT_FALSE(rt.time().held()) << "holds are taken and given in pairs";
}

}  // namespace
