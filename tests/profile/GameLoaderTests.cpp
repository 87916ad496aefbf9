#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "profile/ContentLoader.h"
#include "profile/GameLoader.h"
#include "profile/PlayerData.h"

namespace game {
namespace {

using test::ProfileRuntime;

TEST(GameLoader, BarWidthAndLabel) {
  struct Case {
    float progress;
    int width;
    const char* label;
  } cases[] = {
      {0.0f, 0, "00.00%"},   {0.5f, 792, "50.00%"},  // 792.5: the half goes to the even neighbour
      {0.05f, 79, "05.00%"}, {0.225f, 357, "22.50%"}, {0.999f, 1583, "99.90%"}, {1.0f, 1585, "100.00%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameLoader::BarWidthFor(c.progress), c.width) << c.progress;
    EXPECT_EQ(GameLoader::ProgressLabelFor(c.progress), c.label) << c.progress;
  }
}

struct LoaderRuntime : ProfileRuntime {
  GameLoader* loader = nullptr;
  std::vector<std::string> built;
  explicit LoaderRuntime(std::vector<std::string> tips = {"beginner", "tip one", "tip two", "tip three"}) {
    for (const char* s : {"menu", "gameplay-campaign"})
      rt->scenes().Register(s, [this, s](engine::Runtime&) { built.push_back(s); });
    loader = rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
    loader->tipPool = std::move(tips);
  }
};

TEST(GameLoader, ChoosesTheBeginnersTipOnlyForBeginners) {
  LoaderRuntime r;
  std::set<std::string> shown;
  for (int i = 0; i < 300; ++i) shown.insert(r.loader->ChooseTip());
  EXPECT_EQ(shown, (std::set<std::string>{"tip one", "tip two", "tip three"}));  // element 0 never drawn
  for (int w = 0; w <= 5; ++w) PlayerData::UpdateCampaignProgress(0, w, 0);
  PlayerData::SetLevelSurvival(4);
  EXPECT_EQ(r.loader->ChooseTip(), "beginner");
  PlayerData::SetLevelSurvival(5);
  EXPECT_NE(r.loader->ChooseTip(), "beginner");
  r.loader->tipPool = {"only"};
  EXPECT_EQ(r.loader->ChooseTip(), "only");
  r.loader->tipPool.clear();
  EXPECT_EQ(r.loader->ChooseTip(), "");
}

TEST(GameLoader, StartsWithTheMenuAndShowsProgressEveryFrame) {
  LoaderRuntime r;
  using Row = std::tuple<bool, int, std::string>;
  std::vector<Row> rows;
  for (int i = 0; i < 6; ++i) {
    r.rt->Frame();
    rows.emplace_back(r.loader->panelShown(), r.loader->progressBarWidth(), r.loader->progressText());
  }
  // The first check is in the frame the load starts; the scene switches at the end of the
  // third frame and the panel hides on the next.
  EXPECT_EQ(rows, (std::vector<Row>{{true, 0, "00.00%"},
                                    {true, 357, "22.50%"},
                                    {true, 713, "45.00%"},
                                    {false, 713, "45.00%"},
                                    {false, 713, "45.00%"},
                                    {false, 713, "45.00%"}}));
  EXPECT_EQ(r.built, std::vector<std::string>{"menu"});
  EXPECT_EQ(r.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(r.loader->tipText().rfind("TIP: tip ", 0), 0u) << r.loader->tipText();
  EXPECT_EQ(GameLoader::instance(), r.loader);
  EXPECT_TRUE(r.loader->gameObject().persistent());
}

TEST(GameLoader, LaterCopiesGoAwayAndTheLoaderSurvivesSceneLoads) {
  LoaderRuntime r;
  r.rt->RunFrames(5);
  auto* copy = r.rt->CreateGameObject("Loader2")->AddComponent<GameLoader>();
  r.rt->RunFrames(2);
  EXPECT_EQ(GameLoader::instance(), r.loader);
  EXPECT_FALSE(r.rt->Find("Loader2"));
  (void)copy;
  r.loader->LoadScene("gameplay-campaign");
  EXPECT_TRUE(r.loader->panelShown());
  r.rt->RunFrames(5);
  EXPECT_FALSE(r.loader->panelShown());
  EXPECT_EQ(r.built, (std::vector<std::string>{"menu", "gameplay-campaign"}));
  EXPECT_EQ(GameLoader::instance(), r.loader);
}

TEST(GameLoader, AnUnknownSceneDoesNotLeaveThePanelUp) {
  LoaderRuntime r;
  r.rt->RunFrames(5);
  r.loader->LoadScene("no-such-scene");
  EXPECT_FALSE(r.loader->panelShown());
  EXPECT_TRUE(r.Logged("no-such-scene"));
}

TEST(GameLoader, ReadsItsTipsFromTheContentFolder) {
  ProfileRuntime p({.content = true});
  p.rt->scenes().Register("menu", [](engine::Runtime&) {});
  auto* loader = p.rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
  p.rt->Frame();
  ASSERT_EQ(loader->tipPool.size(), 3u);
  EXPECT_EQ(loader->tipText().rfind("TIP: ", 0), 0u);
}

// The real panel, drawn offscreen at 1280 x 720 over a scene screen with a bright button,
// with the repository's tips. The picture goes to the temporary folder for people to look at.
struct PanelRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> rt;
  GameLoader* loader = nullptr;
  int clicks = 0;
  static constexpr engine::Color kClear{0, 1, 0, 1};  // what shows where nothing covers
  static constexpr engine::Color kButton{1, 0, 1, 1};  // the scene's button

  PanelRuntime() {
    engine::RuntimeOptions o;
    o.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    o.clockStartTicks = test::At(2024, 3, 7, 12);
    o.logToStderr = false;
    o.logCapture = log;
    o.inMemoryPreferences = true;
    rt = std::make_unique<engine::Runtime>(o);
    rt->graphics().UseOffscreen(1280, 720);
    rt->graphics().SetClearColor(kClear);
    // Eight frames of loading: the fifth shows exactly one half.
    rt->scenes().SetLoadFrames(8);
    rt->scenes().Register("menu", [this](engine::Runtime& r) { MakeScreen(r); });
    MakeScreen(*rt);
    loader = rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
  }
  void MakeScreen(engine::Runtime& r) {
    engine::UIRoot* root = engine::UIFactory::Root(r, "SceneUI");
    auto play = engine::UIFactory::Button(
        root->gameObject(), "Play", "white", {600, 300}, {0, 0}, "PLAY", [this] { ++clicks; }, 50);
    play.sprite->SetColor(kButton);
  }
  void Tap(engine::Vector2 screen) {
    rt->input().PushPointer({0, engine::PointerPhase::Down, screen});
    rt->input().PushPointer({0, engine::PointerPhase::Up, screen});
    rt->Frame();
  }
  engine::Color32 Pixel(int x, int y) {
    engine::Color32 c;
    EXPECT_TRUE(rt->graphics().ReadPixel(x, y, c));
    return c;
  }
  static int Distance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
};

TEST(GameLoader, PanelCoversTheScreenAndItsBarShowsTheProgress) {
  PanelRuntime r;
  for (int i = 0; i < 20 && r.loader->progressText() != "50.00%"; ++i) r.rt->Frame();
  ASSERT_EQ(r.loader->progressText(), "50.00%");
  ASSERT_TRUE(r.loader->panelShown());
  EXPECT_EQ(r.loader->progressBarWidth(), 792);
  EXPECT_EQ(r.loader->progressBar->width(), 792.0f);
  const auto shot = std::filesystem::temp_directory_path() / "quorvel-loading-panel.png";
  EXPECT_TRUE(r.rt->graphics().SaveScreenshot(shot.string()));

  // The tip is one of the repository's tips.
  std::string text, error;
  ASSERT_TRUE(ContentLoader::ReadTextFile(std::string(QUORVEL_SOURCE_DIR) + "/content/tips.json", text));
  auto tips = ContentLoader::ParseTips(text, "tips.json", error);
  ASSERT_TRUE(tips);
  std::set<std::string> shown;
  for (const auto& t : *tips) shown.insert("TIP: " + t);
  EXPECT_TRUE(shown.count(r.loader->tipText())) << r.loader->tipText();

  // Nothing of the scene shows: not the clear colour at the corners, not the button.
  const engine::Color32 clear = engine::Color32::From(PanelRuntime::kClear);
  for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}})
    EXPECT_GT(PanelRuntime::Distance(r.Pixel(x, y), clear), 60) << x << "," << y;
  EXPECT_GT(PanelRuntime::Distance(r.Pixel(640, 360), engine::Color32::From(PanelRuntime::kButton)), 60);

  // Along the bar's middle row (virtual y -360: pixel row 600; 2/3 pixel per virtual pixel),
  // the fill runs from the bar's left end (virtual -792.5) for 792 virtual pixels: to x 639.7.
  const int row = 600;
  const engine::Color32 fill = r.Pixel(380, row), background = r.Pixel(1000, row);
  ASSERT_GT(PanelRuntime::Distance(fill, background), 60);
  // The fill is warm (gold) and the bar's well is cold (navy), whatever the art's shading.
  auto warm = [](engine::Color32 c) { return c.r > c.b + 60; };
  ASSERT_TRUE(warm(fill));
  ASSERT_FALSE(warm(background));
  int lastFill = -1;
  for (int x = 100; x < 1180; ++x)
    if (warm(r.Pixel(x, row))) lastFill = x;
  EXPECT_NEAR(lastFill, 639, 2);
  EXPECT_GT(PanelRuntime::Distance(r.Pixel(108, row), fill), 60);  // left of the fill: the bar's margin

  // A wider screen while it shows: the panel still covers it all.
  r.rt->SetScreenSize(1600, 720);
  r.rt->Frame();
  for (auto [x, y] : {std::pair{0, 0}, {1599, 719}, {2, 360}})
    EXPECT_GT(PanelRuntime::Distance(r.Pixel(x, y), clear), 60) << x << "," << y;
  // A 4:3 screen is narrower than the bar: the content shrinks (to 1440 / 1729) and the bar's
  // background, 1609 wide, ends inside the screen (pixels 33 to 927 of row 560).
  r.rt->SetScreenSize(960, 720);
  r.rt->Frame();
  const engine::Color32 backdrop = r.Pixel(2, 2);
  EXPECT_LT(PanelRuntime::Distance(r.Pixel(15, 560), backdrop), 10);
  EXPECT_LT(PanelRuntime::Distance(r.Pixel(920, 560), background), 10);
  EXPECT_LT(PanelRuntime::Distance(r.Pixel(945, 560), backdrop), 10);
}

TEST(GameLoader, PanelTakesEveryTouchWhileItShows) {
  PanelRuntime r;
  r.rt->Frame();
  ASSERT_TRUE(r.loader->panelShown());
  r.Tap({640, 360});  // on the scene's button, under the panel
  EXPECT_EQ(r.clicks, 0);
  for (int i = 0; i < 20 && r.loader->panelShown(); ++i) r.rt->Frame();
  ASSERT_FALSE(r.loader->panelShown());
  r.Tap({640, 360});  // the menu's own button, now uncovered
  EXPECT_EQ(r.clicks, 1);
  // A loader switched off mid-load takes its panel down with its routine.
  r.loader->LoadScene("menu");
  r.rt->Frame();
  ASSERT_TRUE(r.loader->panelShown());
  r.loader->gameObject().SetActive(false);
  EXPECT_FALSE(r.loader->panelShown());
}

TEST(GameLoader, ThePanelGoesWithTheLoader) {
  PanelRuntime r;
  r.rt->RunFrames(12);
  ASSERT_TRUE(r.rt->Find("LoadingScreen"));
  EXPECT_TRUE(r.rt->Find("LoadingScreen")->persistent());
  engine::GameObject::Destroy(&r.loader->gameObject());
  r.rt->Frame();
  EXPECT_FALSE(r.rt->Find("LoadingScreen"));
  // A later copy builds nothing of its own.
  PanelRuntime q;
  q.rt->Frame();
  q.rt->CreateGameObject("Loader2")->AddComponent<GameLoader>();
  q.rt->RunFrames(2);
  int screens = 0;
  for (engine::GameObject* root : q.rt->RootObjects()) screens += root->name == "LoadingScreen";
  EXPECT_EQ(screens, 1);
}

}  // namespace
}  // namespace game
