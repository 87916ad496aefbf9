#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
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
      {0.0f, 0, "00.00%"},    {0.5f, 792, "50.00%"},  // 792.5: the half goes to the even neighbour
      {0.05f, 79, "05.00%"},  {0.225f, 357, "22.50%"}, {0.999f, 1583, "99.90%"}, {1.0f, 1585, "100.00%"},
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
    rows.emplace_back(r.loader->panelShown, r.loader->progressBarWidth, r.loader->progressLabel);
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
  EXPECT_EQ(r.loader->tipLabel.rfind("TIP: tip ", 0), 0u) << r.loader->tipLabel;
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
  EXPECT_TRUE(r.loader->panelShown);
  r.rt->RunFrames(5);
  EXPECT_FALSE(r.loader->panelShown);
  EXPECT_EQ(r.built, (std::vector<std::string>{"menu", "gameplay-campaign"}));
  EXPECT_EQ(GameLoader::instance(), r.loader);
}

TEST(GameLoader, AnUnknownSceneDoesNotLeaveThePanelUp) {
  LoaderRuntime r;
  r.rt->RunFrames(5);
  r.loader->LoadScene("no-such-scene");
  EXPECT_FALSE(r.loader->panelShown);
  EXPECT_TRUE(r.Logged("no-such-scene"));
}

TEST(GameLoader, ReadsItsTipsFromTheContentFolder) {
  ProfileRuntime p({.content = true});
  p.rt->scenes().Register("menu", [](engine::Runtime&) {});
  auto* loader = p.rt->CreateGameObject("Loader")->AddComponent<GameLoader>();
  p.rt->Frame();
  ASSERT_EQ(loader->tipPool.size(), 3u);
  EXPECT_EQ(loader->tipLabel.rfind("TIP: ", 0), 0u);
}

}  // namespace
}  // namespace game
