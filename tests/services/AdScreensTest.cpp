// The local providers' screens as pictures: an interstitial, a rewarded video (playing and
// at its end card), an app-open ad, the banner and the consent form, saved under
// build/<preset>/services-shots/ for people to look at, and checked for what must be on them.
#include <cstdlib>
#include <filesystem>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UISystem.h"
#include "services/LocalAdScreen.h"
#include "services/LocalConsentPanel.h"

namespace game::test {
namespace {

class AdScreensTest : public ServicesFixture {
 protected:
  void SetUp() override {
    Make();
    rt->SetScreenSize(1280, 720);
    shots = std::filesystem::path(QUORVEL_BINARY_DIR) / "services-shots";
    std::filesystem::create_directories(shots);
  }
  // Renders one frame offscreen and saves it; the frames between shots run without pictures,
  // as headless runs do.
  void Shot(const std::string& name) {
    ASSERT_TRUE(rt->graphics().UseOffscreen(1280, 720));
    rt->graphics().SetClearColor(kGame);
    rt->Frame();
    EXPECT_TRUE(rt->graphics().SaveScreenshot((shots / name).string()));
  }
  void EndShot() { rt->graphics().Detach(); }
  engine::Color32 Pixel(int x, int y) {
    engine::Color32 c{};
    EXPECT_TRUE(rt->graphics().ReadPixel(x, y, c));
    return c;
  }
  static bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Whether any pixel of a coarse grid over the picture still shows the game behind.
  bool GameShowsThrough(int fromY = 0, int toY = 720) {
    for (int y = fromY; y < toY; y += 16)
      for (int x = 0; x < 1280; x += 16)
        if (Near(Pixel(x, y), kGame32, 2)) return true;
    return false;
  }
  static constexpr engine::Color kGame{0.2f, 0.5f, 0.2f, 1};  // the "game" behind the ads
  static constexpr engine::Color32 kGame32{51, 128, 51, 255};
  static constexpr engine::Color32 kGold{255, 204, 56, 255};
  std::filesystem::path shots;
};

TEST_F(AdScreensTest, InterstitialCoversTheWholeScreenWithAnAdBadge) {
  auto& screen = LocalAdScreen::Of(*rt);
  ASSERT_TRUE(screen.ShowFullScreen({LocalAdKind::Interstitial, 5, {}, {}, {}}));
  rt->RunFor(1.3);
  Shot("interstitial.png");
  EXPECT_FALSE(GameShowsThrough());
  EXPECT_TRUE(Near(Pixel(36, 35), kGold, 30)) << "the yellow Ad badge at the top left";
  EXPECT_FALSE(screen.canClose());
}

TEST_F(AdScreensTest, RewardedVideoPlaysThenEndsOnItsCard) {
  auto& screen = LocalAdScreen::Of(*rt);
  ASSERT_TRUE(screen.ShowFullScreen({LocalAdKind::RewardedVideo, 15, {}, {}, {}}));
  rt->RunFor(4.4);
  Shot("rewarded.png");
  EXPECT_FALSE(GameShowsThrough());
  // The timeline along the bottom is gold up to about 30 % and grey after.
  EXPECT_TRUE(Near(Pixel(40 + 1200 * 0.2, 704), kGold, 40));
  EXPECT_FALSE(Near(Pixel(40 + 1200 * 0.6, 704), kGold, 40));
  EndShot();
  rt->RunFor(11);
  ASSERT_TRUE(screen.canClose());
  Shot("rewarded_end.png");
  EXPECT_TRUE(Near(Pixel(400, 450), {250, 250, 250, 255}, 12)) << "the white end card";
}

TEST_F(AdScreensTest, AppOpenAndBannerAndConsent) {
  auto& screen = LocalAdScreen::Of(*rt);
  ASSERT_TRUE(screen.ShowFullScreen({LocalAdKind::AppOpen, 0, {}, {}, {}}));
  rt->RunFor(0.5);
  Shot("appopen.png");
  EXPECT_FALSE(GameShowsThrough());
  EXPECT_TRUE(screen.canClose()) << "Continue to app at once";
  EndShot();
  screen.Close();
  rt->Frame();
  screen.ShowBanner({});
  Shot("banner.png");
  // A strip at the bottom; the game above it shows.
  EXPECT_TRUE(Near(Pixel(640, 300), kGame32, 2));
  EXPECT_FALSE(GameShowsThrough(624, 720 - 4) && Near(Pixel(640, 700), kGame32, 2));
  EXPECT_TRUE(Near(Pixel(500, 708), {255, 255, 255, 255}, 6));
  EndShot();
  LocalConsentPanel::Of(*rt).Show(false, {}, {});
  Shot("consent.png");
  EndShot();
  LocalConsentPanel::Of(*rt).ManageOptions();
  LocalConsentPanel::Of(*rt).ToggleAds();
  Shot("consent_options.png");
}

}  // namespace
}  // namespace game::test
