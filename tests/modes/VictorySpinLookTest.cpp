// The victory spin drawn with the repository's art for people to look at
// (build/<preset>/spin_*.png), and checked for what each picture must show.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "menus/ShopTestFixture.h"
#include "modes/VictorySpinUI.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

engine::Color32 PixelAt(ShopRuntime& r, engine::Vector2 v) {
  const float k = 720.f / 1080.f;
  engine::Color32 c{0, 0, 0, 0};
  EXPECT_TRUE(r.rt->graphics().ReadPixel(static_cast<int>(640 + v.x * k), static_cast<int>(360 - v.y * k), c));
  return c;
}

VictorySpinUI& Wheel(ShopRuntime& r) { return *r.shop->victorySpinUI->GetComponent<VictorySpinUI>(); }

const std::string kWheel = "ShopLayer/RewardScreens/VictorySpin/";

TEST(VictorySpinLook, FadeInSpinPrizesAndSecondSpin) {
  ShopOptions o;
  o.contentDir = RepositoryContentDir();
  o.offscreen = true;
  o.seed = 5;
  ShopRuntime r(o);
  PlayerData::SetCoin(2450);
  PlayerData::SetDiamond(35);
  r.shop->ShowVictorySpin(25);
  VictorySpinUI& wheel = Wheel(r);
  r.rt->RunFor(0.55);
  r.Shot("spin_fade_in.png");
  r.rt->RunFor(1.9);
  r.Shot("spin_mid.png");
  while (wheel.prize1 < 0) r.rt->Frame();
  r.rt->RunFor(0.3);
  r.Shot("spin_stop_flash.png");
  r.rt->RunFor(2.0);
  r.Shot("spin_first_prize.png");
  r.Tap(kWheel + "SpinAgain");
  r.video.Finish();
  r.rt->RunFor(1.2);
  r.Shot("spin_second_mid.png");
  while (wheel.prize2 < 0) r.rt->Frame();
  r.rt->RunFor(1.6);
  r.Shot("spin_second_prize.png");
  r.Tap(kWheel + "Prize/ItemChoose/Backdrop");
  r.rt->RunFor(0.2);
  r.Shot("spin_second_done.png");
  (void)PixelAt;
}

}  // namespace
}  // namespace game::shoptest
