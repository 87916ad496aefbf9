// The victory spin drawn with the repository's art for people to look at
// (build/<preset>/spin_*.png), and checked for what each picture must show.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "menus/ShopTestFixture.h"
#include "modes/VictorySpinUI.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

// Maps a UI point, whose origin is the middle of the screen and whose y runs up, to a pixel of the
// 1280x720 picture: {150, -453} becomes 740, 662. A failed read is reported but does not stop the
// test.
engine::Color32 PixelAt(ShopRuntime& r, engine::Vector2 v) {
  const float k = 720.f / 1080.f;
  engine::Color32 c{0, 0, 0, 0};
  EXPECT_TRUE(r.rt->graphics().ReadPixel(static_cast<int>(640 + v.x * k), static_cast<int>(360 - v.y * k), c));
  return c;
}

VictorySpinUI& Wheel(ShopRuntime& r) { return *r.shop->victorySpinUI->GetComponent<VictorySpinUI>(); }
bool Greenish(engine::Color32 c) { return c.g > 140 && c.g > c.r + 40 && c.g > c.b + 40; }
bool Golden(engine::Color32 c) { return c.r > 190 && c.g > 130 && c.b < 110; }
// The left side of the highlight frame over `slot` (the frame is 200 wide, its gold band
// about 73 from its centre).
engine::Vector2 FrameEdge(int slot) {
  engine::Vector2 at = VictorySpinUI::SlotPosition(slot);
  return {at.x - 73, at.y - 20};
}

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
  r.rt->Frame();  // the wheel starts at the frame after it opens
  r.rt->RunFor(0.55);
  r.Shot("spin_fade_in.png");
  // 2.45 s in, the highlight has left its 1.5 s wait behind, and even the shortest spin still has
  // about a second to go.
  r.rt->RunFor(1.9);
  r.Shot("spin_mid.png");
  ASSERT_TRUE(wheel.spinning());
  int under = -1;
  for (int i = 0; i < VictorySpinUI::kSlotCount; ++i) {
    engine::Vector2 at = VictorySpinUI::SlotPosition(i);
    // The highlight takes a slot's position unchanged, so exact comparison works; if it stood
    // between two tiles nothing would match and under would stay -1.
    if (wheel.choose->transform().localPosition().x == at.x && wheel.choose->transform().localPosition().y == at.y)
      under = i;
  }
  ASSERT_GE(under, 0);
  EXPECT_TRUE(Golden(PixelAt(r, FrameEdge(under)))) << "the highlight frame";
  EXPECT_FALSE(Golden(PixelAt(r, FrameEdge((under + 5) % 10)))) << "no frame on the opposite tile";
  while (wheel.prize1 < 0) r.rt->Frame();
  r.rt->RunFor(0.3);
  r.Shot("spin_stop_flash.png");
  // 2.3 s after the stop both buttons are up: Spin again comes after one second and Continue after
  // two.
  r.rt->RunFor(2.0);
  r.Shot("spin_first_prize.png");
  EXPECT_TRUE(Greenish(PixelAt(r, {230 + 150, -428 - 25}))) << "Continue";
  EXPECT_TRUE(Golden(PixelAt(r, {-230 + 170, -428 - 25}))) << "Spin again";
  r.Tap(kWheel + "SpinAgain");
  r.video.Finish();
  // The second spin starts without a wait and runs for at least 2 s, so 1.2 s in it is still
  // moving.
  r.rt->RunFor(1.2);
  r.Shot("spin_second_mid.png");
  while (wheel.prize2 < 0) r.rt->Frame();
  r.rt->RunFor(1.6);
  r.Shot("spin_second_prize.png");
  r.Tap(kWheel + "Prize/ItemChoose/Backdrop");
  r.rt->RunFor(0.2);
  r.Shot("spin_second_done.png");
  // Continue was sampled at 230 + 150 after the first spin; the same spot on the button is now at
  // 150.
  EXPECT_TRUE(Greenish(PixelAt(r, {150, -428 - 25}))) << "Continue alone, in the middle";
  EXPECT_FALSE(Golden(PixelAt(r, {-230 - 170, -428 - 25}))) << "no Spin again";
  EXPECT_TRUE(Golden(PixelAt(r, FrameEdge(wheel.prize2)))) << "the highlight rests on the second prize";
}

}  // namespace
}  // namespace game::shoptest
