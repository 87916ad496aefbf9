// The shop layer's screens drawn with the repository's art for people to look at
// (build/<preset>/shop_*.png), and checked for what each picture must show.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/render/Graphics.h"
#include "menus/ChestAnimate.h"
#include "menus/CongratsPanelUI.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/RateGameUI.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

ShopOptions Screens() {
  ShopOptions o;
  o.contentDir = RepositoryContentDir();
  o.offscreen = true;
  return o;
}

// The picture's pixel under a point of the virtual screen (1080 high, origin at the centre).
engine::Color32 PixelAt(ShopRuntime& r, engine::Vector2 v) {
  const float k = 720.f / 1080.f;
  engine::Color32 c{0, 0, 0, 0};
  EXPECT_TRUE(r.rt->graphics().ReadPixel(static_cast<int>(640 + v.x * k), static_cast<int>(360 - v.y * k), c));
  return c;
}
bool Greenish(engine::Color32 c) { return c.g > 140 && c.g > c.r + 40 && c.g > c.b + 40; }
bool Golden(engine::Color32 c) { return c.r > 190 && c.g > 130 && c.b < 110; }
// Mean brightness (0..255) of a box of the virtual screen, sampled on a grid.
float Brightness(ShopRuntime& r, engine::Vector2 lo, engine::Vector2 hi) {
  float sum = 0;
  int n = 0;
  for (float x = lo.x; x <= hi.x; x += 20)
    for (float y = lo.y; y <= hi.y; y += 20) {
      engine::Color32 c = PixelAt(r, {x, y});
      sum += (c.r + c.g + c.b) / 3.f;
      ++n;
    }
  return sum / static_cast<float>(n);
}

TEST(ShopScreens, CurrencyBarEnergyPurchaseAndRatingPrompt) {
  ShopRuntime r(Screens());
  PlayerData::SetCoin(12500);
  PlayerData::SetDiamond(340);
  r.rt->RunFor(1.0);
  r.Shot("shop_currency_bar.png");
  // The gold coin of the bar, top right.
  EXPECT_TRUE(Golden(PixelAt(r, {427 - 131, 478}))) << "gold icon";

  PlayerData::SetEnergy(2);
  r.shop->OpenShopEnergy([] {});
  r.rt->RunFor(0.6);
  r.Shot("shop_energy_purchase.png");
  EXPECT_TRUE(Greenish(PixelAt(r, {-430, -248}))) << "the 2500-gold offer's button";
  EXPECT_TRUE(Greenish(PixelAt(r, {370, -248}))) << "the 100-diamond offer's button";
  r.shop->energyUI->Close();

  r.shop->RateGameType = 1;
  r.shop->rateUI->gameObject().SetActive(true);
  r.rt->RunFor(0.6);
  r.Shot("shop_rate_five_stars.png");
  EXPECT_TRUE(Greenish(PixelAt(r, {210, -210}))) << "Rate Now";
  EXPECT_TRUE(Golden(PixelAt(r, {0, 156}))) << "the middle star";
}

TEST(ShopScreens, ChestReveal) {
  ShopRuntime r(Screens());
  r.shop->OpenChest(2);
  r.rt->RunFor(1.0);
  r.Shot("shop_chest_closed.png");
  const float closed = Brightness(r, {-460, -60}, {460, 300});
  r.shop->chestPanel->shownChest()->Tap();
  r.rt->RunFor(0.3);
  r.Shot("shop_chest_shaking.png");
  r.rt->RunFor(0.55);
  r.Shot("shop_chest_reveal_mid.png");
  EXPECT_GT(Brightness(r, {-460, -60}, {460, 300}), closed + 15) << "the light and the rays are up";
  EXPECT_FALSE(Greenish(PixelAt(r, {0, -462}))) << "no continue button yet";
  r.rt->RunFor(2.0);
  r.Shot("shop_chest_reveal_end.png");
  EXPECT_TRUE(Greenish(PixelAt(r, {-120, -462}))) << "the continue button";
  // Every reward tile stands in its row below the chest.
  const std::size_t n = r.shop->chestPanel->rewards.size();
  for (std::size_t i = 0; i < n; ++i) {
    float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * 232;
    EXPECT_GT(Brightness(r, {x - 60, -320}, {x + 60, -200}), 60) << "tile " << i;
  }
}

}  // namespace
}  // namespace game::shoptest
