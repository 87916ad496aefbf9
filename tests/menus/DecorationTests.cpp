// The animated background (fit, backgrounds, music, camera shake) and the small decorations.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "MenuTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRoot.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/AutoScrollUV.h"
#include "menus/LightAnimation.h"
#include "menus/MenuAnimation.h"
#include "menus/PanelAnimations.h"
#include "menus/WingAnimation.h"
#include "menus/WingAnimation2.h"
#include "scenes/MenuScene.h"

namespace game {
namespace {

using test::MenuRuntime;

// FitScale compares the screen's shape with 16:9 and never goes below 1. 2400x1080 is 2400 / 1920
// = 1.25; 3200x1440 is brought to a height of 1080 first, which makes it 2400 wide and again 1.25.
// Narrower screens keep 1, and so does 0x0, where the height cannot be divided by.
TEST(BackgroundFit, WiderThanSixteenByNineEnlarges) {
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{2400, 1080, 1.25f},           {1920, 1080, 1.f}, {1280, 720, 1.f},
               {2340, 1080, 2340.f / 1920.f}, {1080, 1080, 1.f}, {1440, 1080, 1.f},
               {3200, 1440, 2400.f / 1920.f}, {0, 0, 1.f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(AnimatedBackgroundController::FitScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// A runtime with the background built and its music replaced by named silent clips.
struct BackgroundFixture : ::testing::Test {
  // Built by a lambda because the runtime needs its options when the member is constructed, before
  // SetUp runs. 2400x1080 is chosen for its fit scale of 1.25, which differs from the default of
  // 1.
  MenuRuntime m{[] {
    MenuRuntime::Options o;
    o.music = true;
    o.width = 2400;
    o.height = 1080;
    return o;
  }()};
  AnimatedBackgroundController* bg = nullptr;
  std::vector<std::string> requested;

  void SetUp() override {
    BuildAnimatedBackground(*m.rt);
    bg = AnimatedBackgroundController::instance();
    ASSERT_NE(bg, nullptr);
    // The loaders are swapped before the first frame, so even the opening track comes from here.
    // Each one captures its name by value, since it is called long after the loop has ended, and
    // records the request, so a test can tell a new load from a track that simply plays on.
    for (std::size_t i = 0; i < bg->MainBGAudio.size(); ++i) {
      std::string name = "world" + std::to_string(i);
      bg->MainBGAudio[i] = [this, name] {
        requested.push_back(name);
        return engine::AudioClip::FromSamples(name, std::vector<float>(44100 * 2, 0.f));
      };
    }
    bg->CampainMapAudio = [this] {
      requested.push_back("map");
      return engine::AudioClip::FromSamples("map", std::vector<float>(44100, 0.f));
    };
    m.rt->Frame();
  }
  int ShownCount() {
    int n = 0;
    for (auto& b : bg->BackgroundToShow) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // The clip is read only while the source plays, so a source without a clip reads as "silence".
  std::string Playing() { return bg->mainBG->isPlaying() ? bg->mainBG->clip->name() : "silence"; }
};

TEST_F(BackgroundFixture, StartsFittedOnARandomBackgroundWithItsMusic) {
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(bg->transform().localScale().y, 1.25f);
  ASSERT_EQ(bg->BackgroundToShow.size(), 5u);
  // These two are assertions, not expectations, because showingBG indexes the list below: a -1
  // cast to size_t would read far outside it.
  ASSERT_GE(bg->showingBG, 0);
  ASSERT_LT(bg->showingBG, 5);
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_TRUE(bg->BackgroundToShow[static_cast<std::size_t>(bg->showingBG)]->activeSelf());
  EXPECT_EQ(Playing(), "world" + std::to_string(bg->showingBG));
  EXPECT_FLOAT_EQ(bg->mainBG->volume, AnimatedBackgroundController::kMusicVolume);
  EXPECT_TRUE(bg->gameObject().persistent());
  // A window resize fits again.
  m.rt->SetScreenSize(1920, 1080);
  m.rt->Frame();
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.f);
}

TEST_F(BackgroundFixture, ShowBackgroundRules) {
  int start = bg->showingBG;
  // The modulo gives a valid index that always differs from the start: 4 becomes 0.
  int other = (start + 1) % 5;
  bg->ShowBackground(other);
  EXPECT_EQ(bg->showingBG, other);
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_EQ(Playing(), "world" + std::to_string(other));
  // The shown one again changes nothing (the track does not restart).
  requested.clear();
  // With the record just cleared, an empty list afterwards proves that no loader was called at
  // all.
  bg->ShowBackground(other);
  EXPECT_TRUE(requested.empty());
  // Beyond the list, or below 0: background 0.
  bg->ShowBackground(other == 0 ? 2 : other);
  // The line before makes sure a background other than 0 is showing, otherwise the fall back to 0
  // could not be told from a call that did nothing.
  bg->ShowBackground(17);
  EXPECT_EQ(bg->showingBG, 0);
  EXPECT_TRUE(bg->BackgroundToShow[0]->activeSelf());
  EXPECT_EQ(ShownCount(), 1);
  bg->ShowBackground(3);
  // Background 3 was shown first for the same reason: the negative index has to cause a real
  // change to 0.
  bg->ShowBackground(-4);
  EXPECT_EQ(bg->showingBG, 0);
  EXPECT_EQ(Playing(), "world0");
}

TEST_F(BackgroundFixture, MusicFollowsTheSettingAndTheMap) {
  bg->ShowBackground(4);
  PlayerData::SetMusic(0);
  EXPECT_EQ(Playing(), "silence");
  // Turning it on while the map is open plays the map's track.
  ASSERT_EQ(GameData::instance(), nullptr);
  // The map flag lives on GameData, and with no instance the world tracks play. The object is
  // therefore created only now, with its flag set before the music setting changes and the track
  // is chosen.
  auto* data = m.rt->CreateGameObject("GameData")->AddComponent<GameData>();
  data->isCampainMap = true;
  PlayerData::SetMusic(1);
  EXPECT_EQ(Playing(), "map");
  data->isCampainMap = false;
  // Clearing the flag does not switch tracks, and the setting is already on, so the handler is
  // called by hand to choose again. It returns to the track of background 4, the one still shown.
  bg->PlayerData_OnMusicChange(true);
  EXPECT_EQ(Playing(), "world4");
  // Off while a background changes: it shows, silently.
  PlayerData::SetMusic(0);
  bg->ShowBackground(1);
  EXPECT_EQ(Playing(), "silence");

  // Muting for an ad works on the volume alone, so it can be checked here although the music is
  // off and nothing plays.
  bg->MuteAudioWhenPlayAds(true);
  EXPECT_FLOAT_EQ(bg->mainBG->volume, 0.f);
  bg->MuteAudioWhenPlayAds(false);
  EXPECT_FLOAT_EQ(bg->mainBG->volume, 0.4f);
}

TEST(BackgroundStart, AMatchsChoiceBeforeTheFirstFrameIsKept) {
  MenuRuntime m;
  // World 0 is among the choices because it must count as a choice too, not as "nothing chosen
  // yet". Three different worlds also make it unlikely that a random opening pick passes by luck.
  for (int world : {3, 0, 4}) {
    BuildAnimatedBackground(*m.rt);
    auto* bg = AnimatedBackgroundController::instance();
    bg->ShowBackground(world);  // a match scene prepares in the frame the background is made
    m.rt->Frame();
    EXPECT_EQ(bg->showingBG, world);
    EXPECT_TRUE(bg->BackgroundToShow[static_cast<std::size_t>(world)]->activeSelf());
    // The builder adds nothing while an instance exists, so the old one has to be gone before the
    // next round builds its own.
    m.rt->DestroyImmediate(&bg->gameObject());
  }
}

TEST_F(BackgroundFixture, ALaterCopyDestroysItself) {
  BuildAnimatedBackground(*m.rt);  // the builder sees the instance and adds nothing
  // Adding the component directly goes round the builder's check, so the copy has to notice the
  // first instance and remove its own object. The pointer must not be followed after the next
  // frame.
  auto* copy = m.rt->CreateGameObject("Copy")->AddComponent<AnimatedBackgroundController>();
  m.rt->Frame();
  EXPECT_EQ(AnimatedBackgroundController::instance(), bg);
  EXPECT_EQ(m.rt->Find("Copy"), nullptr);
  (void)copy;
  int count = 0;
  for (auto* r : m.rt->RootObjects()) count += r->name == "AnimatedBackground" ? 1 : 0;
  EXPECT_EQ(count, 1);
}

TEST_F(BackgroundFixture, CameraShakeNudgesAlongTheHitAndComesBack) {
  engine::GameObject* cam = m.rt->CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  // In the plane the hit is (3, 4) with length 5, so its direction is (0.6, 0.8). The nudge is
  // 0.12 long, which gives the 0.072 and 0.096 below, while z stays at the camera's own -10.
  bg->ShakeCamera({3, 4, 25});  // the depth part is ignored
  ASSERT_TRUE(bg->camToShake);
  engine::Vector3 to = bg->camToShake->to;
  EXPECT_NEAR(to.x, 0.072f, 1e-5f);
  EXPECT_NEAR(to.y, 0.096f, 1e-5f);
  EXPECT_FLOAT_EQ(to.z, -10.f);
  float furthest = 0;
  // The peak is tracked frame by frame because the camera is back at rest by the end. The bounds
  // afterwards show that it really moved and did not overshoot the 0.072 target.
  for (int i = 0; i < 20; ++i) {
    m.rt->Frame();
    furthest = std::max(furthest, cam->transform().position().x);
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_LE(furthest, 0.0721f);
  EXPECT_EQ(cam->transform().position(), (engine::Vector3{0, 0, -10}));
  bg->ShakeCamera({0, 0, 1});  // no direction in the plane: no shake
  // The target equals the resting position. The planar part has length 0, so there is no direction
  // to scale and the camera must not pick up a NaN from dividing by it.
  EXPECT_EQ(bg->camToShake->to, (engine::Vector3{0, 0, -10}));
}

TEST(AutoScroll, OffsetsWrapIntoUnitRange) {
  struct Case {
    float offset, step, expected;
  } cases[] = {{0, 0.25f, 0.25f}, {0.9f, 0.05f, 0.95f},  {0.95f, 0.05f, 0},
               {0.99f, 0.5f, 0},  {0.1f, -0.25f, 0.85f}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(AutoScrollUV::Advance(c.offset, c.step), c.expected, 1e-6f) << c.offset << " + " << c.step;

  engine::RuntimeOptions o;
  o.logToStderr = false;
  engine::Runtime rt(o);
  auto* go = rt.CreateGameObject("Clouds");
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  auto* scroll = go->AddComponent<AutoScrollUV>();
  scroll->speedX = 0.5f;
  scroll->speedY = -0.25f;
  rt.RunFor(1.0);
  // A second of physics steps: half a picture across, a quarter down (wrapped from 0).
  EXPECT_NEAR(sr->textureOffset.x, 0.5f, 0.02f);
  EXPECT_NEAR(sr->textureOffset.y, 0.75f, 0.02f);
  rt.RunFor(1.1);  // past a whole picture: back near the start
  // Without the wrap x would be about 0.5 + 1.1 * 0.5 = 1.05; restarted at 0 it has gone only a
  // little way again.
  EXPECT_LT(sr->textureOffset.x, 0.1f);
}

struct UIDecor : ::testing::Test {
  engine::Runtime rt{[] {
    engine::RuntimeOptions o;
    o.logToStderr = false;
    // A fixed seed makes the runtime's random draws repeat from run to run.
    o.seed = 3;
    return o;
  }()};
  // Must stay declared below rt: members are initialised in order, and the root is made in that
  // runtime.
  engine::UIRoot* root = engine::UIFactory::Root(rt);
  engine::GameObject& Widget(const std::string& name) {
    return engine::UIFactory::Sprite(root->gameObject(), name, "white", {10, 10}, {0, 0})->gameObject();
  }
  // Adds a tween that grows a widget from nothing to full size and leaves it disabled, so that
  // only the animation under test can start it. The x scale then tells its state: 0 is waiting, 1
  // is finished.
  engine::TweenScale* Pop(engine::GameObject& go) {
    auto* t = go.AddComponent<engine::TweenScale>();
    t->from = {0, 0, 1};
    t->to = {1, 1, 1};
    t->duration = 0.1f;
    t->SetEnabled(false);
    return t;
  }
};

TEST_F(UIDecor, PanelAnimationsStageTheirTweens) {
  auto& panel = *engine::UIFactory::Group(root->gameObject(), "Panel");
  // The panel stays inactive while it is wired up, so the delay and the list are complete by the
  // time it is shown.
  panel.SetActive(false);
  auto* anims = panel.AddComponent<PanelAnimations>();
  anims->delayTime = 0.25f;
  std::vector<engine::TweenScale*> tweens;
  for (int i = 0; i < 3; ++i) {
    auto& w = engine::UIFactory::Sprite(panel, "W" + std::to_string(i), "white", {10, 10}, {0, 0})->gameObject();
    tweens.push_back(Pop(w));
    anims->tweener.push_back(tweens.back());
  }
  panel.SetActive(true);
  rt.Frame();
  // Everything back at the start; the first one under way, the others waiting their turn.
  EXPECT_TRUE(tweens[0]->enabled());
  EXPECT_FALSE(tweens[1]->enabled());
  EXPECT_FLOAT_EQ(tweens[2]->gameObject().transform().localScale().x, 0.f);
  // 0.3 s is past one delay of 0.25 s but short of two, so the second tween has begun and the
  // third has not. A factor above 0 is accepted too, in case the second has already ended and
  // switched itself off.
  rt.RunFor(0.3);
  EXPECT_TRUE(tweens[1]->enabled() || tweens[1]->tweenFactor() > 0);
  EXPECT_FLOAT_EQ(tweens[2]->gameObject().transform().localScale().x, 0.f);
  // About 0.8 s in all: the third starts near 0.5 s and needs 0.1 s more.
  rt.RunFor(0.5);
  for (auto* t : tweens) EXPECT_FLOAT_EQ(t->gameObject().transform().localScale().x, 1.f);
  // Shown again: staged again.
  panel.SetActive(false);
  panel.SetActive(true);
  rt.Frame();
  // The scale was 1 when the panel was hidden, so 0 here can only come from a fresh reset.
  EXPECT_FLOAT_EQ(tweens[2]->gameObject().transform().localScale().x, 0.f);
}

TEST_F(UIDecor, LightsTakeColoursFromTheirPaletteEveryHalfSecond) {
  auto* lights = engine::UIFactory::Group(root->gameObject(), "Lights")->AddComponent<LightAnimation>();
  lights->lightColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<engine::UISprite*> sprites;
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(engine::UIFactory::Sprite(root->gameObject(), "L" + std::to_string(i), "white", {5, 5}, {0, 0}));
    // Grey is not in the palette, so the first check also proves that the lights are coloured from
    // the first frame on.
    sprites.back()->SetColor({0.5f, 0.5f, 0.5f, 1});
    lights->sprRends.push_back(engine::Ref<engine::Component>(sprites.back()));
  }
  rt.Frame();
  std::set<std::tuple<float, float, float>> seen;
  // Twelve looks at four sprites give 48 samples, enough to expect each of the three colours at
  // least once. The comparison is exact: a blend of two palette colours would fail.
  for (int step = 0; step < 12; ++step) {
    for (auto* s : sprites) {
      engine::Color c = s->color();
      bool inPalette = false;
      for (auto& p : lights->lightColor) inPalette = inPalette || c == p;
      EXPECT_TRUE(inPalette) << c.r << "," << c.g << "," << c.b;
      seen.insert({c.r, c.g, c.b});
    }
    rt.RunFor(0.5);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UIDecor, WingsBreatheAndRockWithinTheirRanges) {
  // The values are random, so twenty pairs are made to sample the ranges more widely.
  for (int i = 0; i < 20; ++i) {
    auto& go = Widget("Wing" + std::to_string(i));
    go.transform().SetLocalPosition({100, 50, 0});
    go.transform().SetLocalRotation(10);
    go.AddComponent<WingAnimation>();
    auto& rig = Widget("Rig" + std::to_string(i));
    rig.transform().SetLocalRotation(10);
    rig.AddComponent<WingAnimation2>();
    // The tweens are looked up only after a frame, once the components have had the chance to add
    // them.
    rt.Frame();
    auto* scale = go.GetComponent<engine::TweenScale>();
    auto* move = go.GetComponent<engine::TweenPosition>();
    ASSERT_TRUE(scale && move);
    EXPECT_EQ(scale->style, engine::UITweener::Style::PingPong);
    EXPECT_GE(scale->duration, 1.2f);
    EXPECT_LE(scale->duration, 2.5f);
    EXPECT_GE(scale->to.x, 0.95f);
    EXPECT_LE(scale->to.x, 0.98f);
    EXPECT_GE(scale->to.y, 0.95f);
    EXPECT_LE(scale->to.y, 0.98f);
    EXPECT_FLOAT_EQ(scale->to.z, 1.f);
    // The drift may go either way on each axis, so only its size is compared. The small tolerance
    // is needed because floats near 100 are about 0.000008 apart, and 100 + 0.1 is not stored
    // exactly.
    float dx = std::fabs(move->to.x - 100), dy = std::fabs(move->to.y - 50);
    EXPECT_GE(dx, 0.1f - 1e-5f);
    EXPECT_LE(dx, 0.25f + 1e-5f);
    EXPECT_GE(dy, 0.1f - 1e-5f);
    EXPECT_LE(dy, 0.25f + 1e-5f);
    auto* rot = rig.GetComponent<engine::TweenRotation>();
    ASSERT_TRUE(rot);
    // The rig rests at 10, so it rocks from 3 or 4 below to 1 or 2 above. Small whole numbers are
    // exact in a float, which allows ==.
    EXPECT_TRUE(rot->from == 6.f || rot->from == 7.f) << rot->from;
    EXPECT_TRUE(rot->to == 11.f || rot->to == 12.f) << rot->to;
    EXPECT_EQ(rot->style, engine::UITweener::Style::PingPong);
  }
}

TEST_F(UIDecor, MenuButtonsAreRevealedOneByOne) {
  auto& menu = *engine::UIFactory::Group(root->gameObject(), "Menu");
  menu.SetActive(false);
  auto* anim = menu.AddComponent<MenuAnimation>();
  anim->showButtonsAt = 0.1f;
  // The second group and the lights are put off to 5 s and 6 s, well clear of the checks on the
  // first group.
  anim->showButtons2At = 5.f;
  anim->showLightsAt = 6.f;
  std::vector<engine::TweenScale*> first;
  for (int i = 0; i < 3; ++i) {
    auto* w = engine::UIFactory::Sprite(menu, "B" + std::to_string(i), "white", {5, 5}, {0, 0});
    first.push_back(Pop(w->gameObject()));
    anim->tweeners.push_back(first.back());
  }
  auto* light = engine::UIFactory::Group(menu, "Light");
  // Nothing in this test hides the light, so finding it inactive after the first frame shows that
  // the component did.
  anim->objectStarter = light;
  menu.SetActive(true);
  rt.Frame();
  for (auto* t : first) EXPECT_FLOAT_EQ(t->gameObject().transform().localScale().x, 0.f);
  EXPECT_FALSE(light->activeSelf());
  // After the first button starts, each next one follows 0.2 s later.
  rt.RunFor(0.2);
  // The buttons start near 0.1, 0.3 and 0.5 s. At 0.2 s only the first has grown, at 0.4 s the
  // second has too, and at 0.8 s the third is complete.
  EXPECT_GT(first[0]->gameObject().transform().localScale().x, 0.f);
  EXPECT_FLOAT_EQ(first[1]->gameObject().transform().localScale().x, 0.f);
  rt.RunFor(0.2);
  EXPECT_GT(first[1]->gameObject().transform().localScale().x, 0.f);
  EXPECT_FLOAT_EQ(first[2]->gameObject().transform().localScale().x, 0.f);
  rt.RunFor(0.4);
  EXPECT_FLOAT_EQ(first[2]->gameObject().transform().localScale().x, 1.f);
  // This brings the total to about 6.8 s, past showLightsAt.
  rt.RunFor(6.0);
  EXPECT_TRUE(light->activeSelf());
}

}  // namespace
}  // namespace game
