// The rating prompt: counted at every match end, offered every few matches until the player
// rates, in the variant the shop is set to.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "menus/RateGameUI.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

const char* kPrompt = "ShopLayer/RateGame";

TEST(RateGame, OfferedEveryFewMatchesUnlessRatedOrSwitchedOff) {
  struct Case {
    int rateType, every, playCountBefore, rated;
    bool shows;
  } cases[] = {
      {0, 5, 9, 0, true},  // the 10th finished match
      {0, 5, 4, 0, true},  // the 5th
      {0, 5, 7, 0, false},  // the 8th
      {1, 5, 14, 0, true}, {2, 5, 9, 0, false},  // never shown
      {0, 5, 9, 1, false},  // already rated
      {0, 3, 2, 0, true},  {0, 0, 9, 0, false}, {0, -5, 9, 0, false},  // no interval: never
  };
  for (const auto& c : cases) {
    ShopRuntime r;
    r.shop->RateGameType = c.rateType;
    r.shop->GameplayCountShowRate = c.every;
    PlayerData::SetPlayCount(c.playCountBefore);
    PlayerData::SetPlayerRateGame(c.rated);
    r.shop->OpenRateGame();
    EXPECT_EQ(PlayerData::PlayCount(), c.playCountBefore + 1);
    EXPECT_EQ(r.Active(kPrompt), c.shows)
        << "type " << c.rateType << " every " << c.every << " count " << c.playCountBefore << " rated " << c.rated;
  }
}

TEST(RateGame, ANonRatingMatchEndHidesAPromptLeftOpen) {
  ShopRuntime r;
  PlayerData::SetPlayCount(4);
  r.shop->OpenRateGame();
  ASSERT_TRUE(r.Active(kPrompt));
  r.shop->OpenRateGame();
  EXPECT_FALSE(r.Active(kPrompt));
  EXPECT_EQ(PlayerData::PlayCount(), 6);
}

TEST(RateGame, EachVariantShowsItsOwnContentAndRewards) {
  for (int type : {0, 1}) {
    ShopRuntime r;
    r.shop->RateGameType = type;
    PlayerData::SetCoin(100);
    PlayerData::SetPlayCount(4);
    r.shop->OpenRateGame();
    r.rt->RunFor(0.5);
    EXPECT_EQ(r.Active("ShopLayer/RateGame/Window/Normal"), type == 0);
    EXPECT_EQ(r.Active("ShopLayer/RateGame/Window/FiveStars"), type == 1);
    r.Tap("ShopLayer/RateGame/Window/RateNow");
    EXPECT_FALSE(r.Active(kPrompt));
    EXPECT_EQ(PlayerData::PlayerRateGame(), 1);
    EXPECT_EQ(r.storeOpened, 1);
    EXPECT_EQ(PlayerData::Coin(), type == 1 ? 8100 : 100);
    EXPECT_EQ(r.CountEvent("player_rate_game"), 1);
    // A second press in the same moment pays nothing more; the prompt never returns.
    r.shop->rateUI->RateNow();
    EXPECT_EQ(PlayerData::Coin(), type == 1 ? 8100 : 100);
    EXPECT_EQ(r.CountEvent("player_rate_game"), 1);
    for (int i = 0; i < 10; ++i) r.shop->OpenRateGame();
    EXPECT_FALSE(r.Active(kPrompt));
  }
}

TEST(RateGame, LaterClosesWithoutRating) {
  ShopRuntime r;
  r.shop->RateGameType = 1;
  PlayerData::SetPlayCount(4);
  r.shop->OpenRateGame();
  r.rt->RunFor(0.5);
  r.Tap("ShopLayer/RateGame/Window/Later");
  EXPECT_FALSE(r.Active(kPrompt));
  EXPECT_EQ(PlayerData::PlayerRateGame(), 0);
  EXPECT_EQ(PlayerData::Coin(), 0);
  EXPECT_EQ(r.storeOpened, 0);
  for (int i = 0; i < 5; ++i) r.shop->OpenRateGame();
  EXPECT_TRUE(r.Active(kPrompt)) << "offered again five matches later";
}

}  // namespace
}  // namespace game::shoptest
