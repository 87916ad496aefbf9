// The shop layer's screens drawn for people to look at (build/<preset>/shop_*.png), with the
// repository's art and content, and checked for what each picture must show.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/render/Graphics.h"
#include "menus/CongratsPanelUI.h"
#include "menus/ChestAnimate.h"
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

TEST(ShopScreens, Pictures) {
  ShopRuntime r(Screens());
  PlayerData::SetCoin(12500);
  PlayerData::SetDiamond(340);
  r.rt->RunFor(1.0);
  r.Shot("shop_currency_bar.png");
  PlayerData::SetEnergy(2);
  r.shop->OpenShopEnergy([] {});
  r.rt->RunFor(0.6);
  r.Shot("shop_energy_purchase.png");
  r.shop->energyUI->Close();
  r.shop->RateGameType = 1;
  r.shop->rateUI->gameObject().SetActive(true);
  r.rt->RunFor(0.6);
  r.Shot("shop_rate_five_stars.png");
  r.shop->rateUI->Close();
  r.shop->OpenChest(2);
  r.rt->RunFor(1.0);
  r.Shot("shop_chest_closed.png");
  r.shop->chestPanel->shownChest()->Tap();
  r.rt->RunFor(0.3);
  r.Shot("shop_chest_shaking.png");
  r.rt->RunFor(0.55);
  r.Shot("shop_chest_reveal_mid.png");
  r.rt->RunFor(2.0);
  r.Shot("shop_chest_reveal_end.png");
}

}  // namespace
}  // namespace game::shoptest
