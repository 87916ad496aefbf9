#pragma once
// Shared fixture of the rendering tests: a runtime whose content folder holds a few test SVGs,
// rendering offscreen into a small picture that the tests read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine::test {

inline const std::string kRenderData = std::string(QUORVEL_SOURCE_DIR) + "/tests/engine/data/render";

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override { Make(true); }

  void Make(bool offscreen, std::string dataDir = {}) {
    rt.reset();
    capture = std::make_shared<LogCapture>();
    RuntimeOptions o;
    o.contentDir = kRenderData;
    o.dataDir = std::move(dataDir);
    o.inMemoryPreferences = true;
    o.logCapture = capture;
    o.logToStderr = false;
    rt = std::make_unique<Runtime>(o);
    if (offscreen) {
      ASSERT_TRUE(rt->graphics().UseOffscreen(kWidth, kHeight));
      rt->graphics().SetClearColor(kBackground);
    }
  }

  Color32 Pixel(int x, int y) const {
    Color32 c{1, 2, 3, 4};
    EXPECT_TRUE(rt->graphics().ReadPixel(x, y, c)) << x << "," << y;
    return c;
  }
  // World point -> target pixel for the default camera (centred at the origin, orthographic
  // size 32) at kWidth x kHeight.
  static int PX(float worldX) { return static_cast<int>(kWidth / 2.f + worldX * kHeight / 64.f); }
  static int PY(float worldY) { return static_cast<int>(kHeight / 2.f - worldY * kHeight / 64.f); }

  static constexpr Color32 kBackgroundC{20, 30, 40, 255};
  static constexpr Color kBackground{20 / 255.f, 30 / 255.f, 40 / 255.f, 1};

  std::shared_ptr<LogCapture> capture;
  std::unique_ptr<Runtime> rt;
};

inline ::testing::AssertionResult ColorNear(Color32 actual, Color32 expected, int tolerance = 8) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                       << int(expected.b) << ")";
}

}  // namespace engine::test
