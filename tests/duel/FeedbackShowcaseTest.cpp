// The effects showcase scene runs every effect on a loop: it must build, play, stay within its
// pools and ask for nothing that does not exist.
#include <gtest/gtest.h>

#include <memory>

#include "duel/FloatingTextController.h"
#include "duel/ParticlesController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

TEST(FeedbackShowcaseTest, EveryEffectLoopsInASteadyState) {
  auto log = std::make_shared<engine::LogCapture>();
  engine::RuntimeOptions o;
  o.inMemoryPreferences = true;
  o.logToStderr = false;
  o.logCapture = log;
  engine::Runtime rt(o);
  RegisterScenes(rt);
  rt.scenes().LoadScene("effects-showcase");
  rt.RunFor(12);  // longer than the longest effect (8 s) plus a loop: every pool has what it needs
  ASSERT_NE(ParticlesController::instance(), nullptr);
  ASSERT_NE(FloatingTextController::instance(), nullptr);
  const std::size_t objects = rt.objectCount();
  const int effects = ParticlesController::instance()->pooledInstanceCount();
  int playing = 0;
  for (auto* ps : rt.FindObjectsOfType<engine::ParticleSystem>())
    if (ps->isPlaying()) ++playing;
  EXPECT_GT(playing, 15);
  rt.RunFor(9);
  EXPECT_EQ(rt.objectCount(), objects);
  EXPECT_EQ(ParticlesController::instance()->pooledInstanceCount(), effects);
  for (const auto& e : log->entries()) EXPECT_LT(e.level, spdlog::level::warn) << e.text;
}

}  // namespace
}  // namespace game
