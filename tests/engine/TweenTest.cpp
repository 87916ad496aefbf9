// Tweens: timing, styles, directions, exact end values, listeners, and the value types.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Tintable.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

namespace engine {

// Plays tweens in a real Runtime and checks where the object stands after a known number of
// frames. A frame is 1/60 s, so a one-second tween takes 60 frames, and the frame in which a tween
// is started only shows its start. Most tests build a disabled position tween with Move, play it,
// run frames and compare the local position, while shape tests call Sample directly and need no
// time to pass. End values are compared with ==, because a tween must land on them exactly and not
// merely close.
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
// gtest finds both PrintTo functions by argument-dependent lookup, so they stand in engine beside
// the value types; inside the unnamed namespace below they would not be found.
void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

// Values that floats cannot hold exactly, so an interpolation that is not exact at its ends
// shows.
const Vector3 kFrom{0.1f, -3.7f, 0.3f};
// Each component here is larger than in kFrom; the ping-pong test relies on that for its range
// check on x.
const Vector3 kTo{2.9f, 5.3f, 1.7f};

// A drawable stand-in. With `separateAlpha` it keeps alpha apart from its colour, as UI
// widgets do; otherwise alpha is the colour's, as renderers do.
class FakeTint : public Component, public Tintable {
 public:
  explicit FakeTint(bool separate = false) : separateAlpha(separate) {}
  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  float alpha() const override { return separateAlpha ? ownAlpha : color.a; }
  // In the colour case the base class writes the alpha through to color.a and must leave r, g and
  // b as they were.
  void SetAlpha(float a) override {
    if (separateAlpha)
      ownAlpha = a;
    else
      Tintable::SetAlpha(a);
  }
  bool separateAlpha;
  Color color = Color::white();
  float ownAlpha = 1;
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : rt(Options()) {}
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.logToStderr = false;
    // Tests read the captured log back through rt.options().logCapture.
    o.logCapture = std::make_shared<LogCapture>();
    return o;
  }
  // A position tween from kFrom to kTo on a new object, not yet playing.
  TweenPosition* Move(float duration, UITweener::Style style = UITweener::Style::Once,
                      UITweener::Method method = UITweener::Method::Linear) {
    GameObject* go = rt.CreateGameObject("mover");
    auto* t = go->AddComponent<TweenPosition>();
    // Switched off while the fields are filled in, so that no frame moves it before a test plays
    // it.
    t->SetEnabled(false);
    t->from = kFrom;
    t->to = kTo;
    t->duration = duration;
    t->style = style;
    t->method = method;
    return t;
  }
  // The local position is what a tween drives by default; the world-space case has its own test
  // further down.
  static Vector3 At(const TweenPosition* t) { return t->transform().localPosition(); }

  Runtime rt;
};

// ---- Once ---------------------------------------------------------------------------------

TEST_F(TweenTest, OnceLandsExactlyOnToThenDisablesAndFinishesOnce) {
  struct Case {
    const char* name;
    UITweener::Method method;
    bool curve;
    float duration;
  };
  const Case cases[] = {
      {"linear", UITweener::Method::Linear, false, 1.f},
      {"ease in", UITweener::Method::EaseIn, false, 1.f},
      {"ease out", UITweener::Method::EaseOut, false, 1.f},
      {"ease in-out", UITweener::Method::EaseInOut, false, 1.f},
      {"bounce in", UITweener::Method::BounceIn, false, 1.f},
      {"bounce out", UITweener::Method::BounceOut, false, 1.f},
      {"curve", UITweener::Method::Linear, true, 1.f},
      {"not a whole number of frames", UITweener::Method::EaseInOut, false, 0.537f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenPosition* t = Move(c.duration, UITweener::Style::Once, c.method);
    // The curve case keeps the Linear method, so the curve alone shapes the motion.
    if (c.curve) t->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    t->PlayForward();
    EXPECT_EQ(At(t), kFrom) << "playing samples the start at once";
    // Counts the frames up to the first one at or past the end: 0.537 s is 32.22 frames, so 33.
    // Taking off 1e-3 keeps a rounding error above a whole number from adding a frame.
    const int frames = static_cast<int>(std::ceil(c.duration * 60 - 1e-3));
    rt.RunFrames(frames - 1);
    EXPECT_TRUE(t->enabled());
    // One frame early the tween must still be short of the end, so a finish that comes too soon
    // fails here.
    EXPECT_NE(At(t), kTo);
    EXPECT_EQ(finished, 0);
    rt.Frame();
    EXPECT_EQ(At(t), kTo);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->tweenFactor(), 1.f);
    EXPECT_EQ(finished, 1);
    // Extra frames after the finish must neither move the object nor call the listener again.
    rt.RunFrames(10);
    EXPECT_EQ(At(t), kTo);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(TweenTest, EaseShapesAreMonotonicAndBouncesStayInRange) {
  for (auto m : {UITweener::Method::EaseIn, UITweener::Method::EaseOut, UITweener::Method::EaseInOut,
                 UITweener::Method::BounceIn, UITweener::Method::BounceOut}) {
    TweenPosition* t = Move(1, UITweener::Style::Once, m);
    t->from = {0, 0, 0};
    t->to = {1, 0, 0};
    float prev = 0;
    for (int i = 0; i <= 100; ++i) {
      // Sample takes the factor directly, so the tween is never played and no frame runs.
      t->Sample(i / 100.f, false);
      const float x = At(t).x;
      EXPECT_GE(x, -1e-6f);
      EXPECT_LE(x, 1 + 1e-6f);
      // A bounce falls back on its way, so only the three ease methods have to rise steadily.
      if (m == UITweener::Method::EaseIn || m == UITweener::Method::EaseOut || m == UITweener::Method::EaseInOut) {
        EXPECT_GE(x, prev - 1e-6f) << static_cast<int>(m) << " at " << i;
      }
      prev = x;
    }
  }
  // Ease-in starts slow, ease-out starts fast.
  TweenPosition* in = Move(1, UITweener::Style::Once, UITweener::Method::EaseIn);
  in->from = {0, 0, 0};
  in->to = {1, 0, 0};
  in->Sample(0.25f, false);
  EXPECT_LT(At(in).x, 0.25f);
  // The method is read at each Sample, so changing it on the same tween takes effect at once.
  in->method = UITweener::Method::EaseOut;
  in->Sample(0.25f, false);
  EXPECT_GT(At(in).x, 0.25f);
}

// ---- PingPong and Loop ------------------------------------------------------------------------

TEST_F(TweenTest, PingPongPassesExactlyThroughBothEndsEveryCycleAndKeepsItsPeriod) {
  // Apart from 1 s, where turns fall on whole frames, these include lengths whose turns fall
  // between frames; 0.537 s puts the first at 32.22.
  for (float duration : {1.f, 0.537f, 1.8f, 2.35f}) {
    SCOPED_TRACE(duration);
    TweenPosition* t = Move(duration, UITweener::Style::PingPong);
    t->PlayForward();
    std::vector<int> atFrom, atTo;
    const int cycles = 5;
    // Five there-and-back trips of 0.537 s are 322.2 frames, rounded up to 323, plus one to spare.
    const int frames = static_cast<int>(std::ceil(cycles * 2 * duration * 60)) + 1;
    for (int f = 1; f <= frames; ++f) {
      rt.Frame();
      const Vector3 p = At(t);
      // Exact comparison: the turning frame must show the end value itself, not the point already
      // reached on the way back. Counting starts after frame 1, so the initial kFrom is not
      // included.
      if (p == kFrom) atFrom.push_back(f);
      if (p == kTo) atTo.push_back(f);
      ASSERT_GE(p.x, kFrom.x);
      ASSERT_LE(p.x, kTo.x);
    }
    // One hit per turn: an end that is skipped or held for a second frame changes the count.
    ASSERT_EQ(static_cast<int>(atTo.size()), cycles);
    ASSERT_EQ(static_cast<int>(atFrom.size()), cycles);
    // With 0.537 s the first turn is due at frame 32.22 and the first return at 64.44. The allowed
    // error stays at one frame for the fifth cycle too, so leftover time must carry over each turn
    // or the period would drift.
    for (int k = 0; k < cycles; ++k) {
      // The turn is shown on the first frame at or past its time.
      EXPECT_NEAR(atTo[static_cast<std::size_t>(k)], (2 * k + 1) * duration * 60, 1.0);
      EXPECT_NEAR(atFrom[static_cast<std::size_t>(k)], (2 * k + 2) * duration * 60, 1.0);
    }
    EXPECT_TRUE(t->enabled()) << "ping-pong never finishes";
  }
}

TEST_F(TweenTest, LoopWrapsBackToTheStart) {
  TweenPosition* t = Move(1, UITweener::Style::Loop);
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  t->PlayForward();
  rt.RunFrames(60);
  EXPECT_EQ(At(t), kFrom) << "a whole lap lands on the start";
  rt.RunFrames(30);
  EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-4f);
  rt.RunFrames(600);
  // Ten more laps later the factor is back at one half; the wider tolerance leaves room for summed
  // rounding.
  EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-3f);
  EXPECT_TRUE(t->enabled());
  // Laps do not count as finishes, so a looping tween never calls onFinished here.
  EXPECT_EQ(finished, 0);
  // In reverse a loop runs from the end down and wraps to the end again.
  t->PlayReverse();
  // From 0.5, 45 frames down reach -0.25, which wraps to 0.75.
  rt.RunFrames(45);
  EXPECT_NEAR(t->tweenFactor(), 0.75f, 1e-3f);
}

// ---- timing -------------------------------------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheStartThenRunsTheFullDuration) {
  TweenPosition* t = Move(1);
  t->delay = 0.5f;
  t->PlayForward();
  rt.RunFrames(30);
  // The 0.5 s delay is 30 frames, so frame 30 uses it up exactly and leaves nothing for the
  // motion.
  EXPECT_EQ(At(t), kFrom);
  rt.Frame();
  EXPECT_GT(At(t).x, kFrom.x);
  rt.RunFrames(58);  // 89 frames: 1.483 s
  EXPECT_TRUE(t->enabled());
  rt.Frame();  // 1.5 s
  EXPECT_EQ(At(t), kTo);
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensOnly) {
  TweenPosition* scaled = Move(1);
  scaled->ignoreTimeScale = false;
  TweenPosition* real = Move(1);
  real->ignoreTimeScale = true;
  scaled->PlayForward();
  real->PlayForward();
  rt.RunFrames(15);
  rt.time().SetTimeScale(0);
  rt.RunFrames(30);
  // 15 frames before the stop give 0.25, and the 30 stopped frames add nothing. The unscaled tween
  // has had 45 frames, so 0.75.
  EXPECT_NEAR(scaled->tweenFactor(), 0.25f, 1e-4f);
  EXPECT_NEAR(real->tweenFactor(), 0.75f, 1e-4f);
  rt.time().SetTimeScale(2);
  rt.RunFrames(15);
  // At scale 2 the 15 frames count as 30, taking the scaled tween from 0.25 to 0.75, while the
  // other one completes its 60.
  EXPECT_NEAR(scaled->tweenFactor(), 0.75f, 1e-4f);
  EXPECT_EQ(At(real), kTo);
}

// A component that plays a tween from its Update on a chosen frame.
class PlayOnFrame : public Component {
 public:
  TweenPosition* tween = nullptr;
  std::int64_t frame = 0;
  void Update() override {
    // Plays the tween from inside the update pass, the case in which a tween could wrongly take a
    // step in the same frame.
    if (runtime().time().frameCount() == frame) tween->PlayForward();
  }
};

TEST_F(TweenTest, TweenPlayedDuringAFrameStartsMovingOnTheNext) {
  TweenPosition* t = Move(0.5f);
  auto* driver = rt.CreateGameObject("driver")->AddComponent<PlayOnFrame>();
  driver->tween = t;
  driver->frame = 3;
  rt.RunFrames(3);
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(At(t), kFrom) << "the starting frame only samples";
  // Half a second is 30 frames counted from the one after frame 3, so at frame 32 the tween is one
  // step short.
  rt.RunFrames(29);
  EXPECT_TRUE(t->enabled());
  rt.Frame();  // 30 frames after the one it started in
  EXPECT_EQ(At(t), kTo);
}

// ---- direction, reset, enable -------------------------------------------------------------------

TEST_F(TweenTest, ReverseRunsBackExactlyToFrom) {
  TweenPosition* t = Move(1);
  t->PlayForward();
  rt.RunFrames(60);
  ASSERT_EQ(At(t), kTo);
  // Added after the forward run has ended, so it counts the finish of the reverse run only.
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  t->PlayReverse();
  EXPECT_EQ(t->direction(), UITweener::Direction::Reverse);
  // The sign of the step carries the direction.
  EXPECT_LT(t->amountPerDelta(), 0);
  rt.RunFrames(30);
  EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-4f);
  rt.RunFrames(30);
  EXPECT_EQ(At(t), kFrom);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ResetToBeginningThenPlayForwardRestartsFromFrom) {
  TweenPosition* t = Move(1);
  t->PlayForward();
  rt.RunFrames(40);
  t->ResetToBeginning();
  EXPECT_EQ(At(t), kFrom) << "reset samples the start at once";
  EXPECT_EQ(t->tweenFactor(), 0.f);
  t->PlayForward();
  rt.Frame();
  // The factor starts again at 0: one frame gives 1/60 and not the 41/60 of a run that continued.
  EXPECT_NEAR(t->tweenFactor(), 1 / 60.f, 1e-5f);
  rt.RunFrames(59);
  EXPECT_EQ(At(t), kTo);
  // In reverse, the beginning is the end.
  t->PlayReverse();
  rt.RunFrames(20);
  t->ResetToBeginning();
  EXPECT_EQ(At(t), kTo);
  // Reset on a finished tween does not re-enable it; playing does.
  t->SetEnabled(false);
  t->ResetToBeginning();
  // The direction is still reverse, so a tween switched on by the reset would have left kTo within
  // these frames.
  rt.RunFrames(5);
  EXPECT_EQ(At(t), kTo);
}

TEST_F(TweenTest, DisabledTweenHoldsAndResumesWhenEnabled) {
  TweenPosition* t = Move(1);
  t->PlayForward();
  rt.RunFrames(30);
  const Vector3 mid = At(t);
  t->SetEnabled(false);
  rt.RunFrames(30);
  EXPECT_EQ(At(t), mid);
  // Moved by hand while the tween is off; the position must stay until the tween is enabled again
  // and then be overwritten.
  t->transform().SetLocalPosition({100, 100, 0});  // a disabled tween leaves the object alone
  rt.Frame();
  EXPECT_EQ(At(t), (Vector3{100, 100, 0}));
  t->SetEnabled(true);
  rt.Frame();  // the resuming frame samples where it stopped
  EXPECT_EQ(At(t), mid);
  // The 30 frames spent disabled are not caught up: the factor is still at the half it had
  // reached.
  EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-4f);
  rt.RunFrames(30);
  EXPECT_EQ(At(t), kTo);
  // Deactivating the object holds the tween the same way.
  t->ResetToBeginning();
  t->PlayForward();
  rt.RunFrames(15);
  t->gameObject().SetActive(false);
  rt.RunFrames(30);
  t->gameObject().SetActive(true);
  // The first frame after reactivation only samples, so the factor is still 15/60.
  rt.RunFrames(1);
  EXPECT_NEAR(t->tweenFactor(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, ToggleReversesAMovedTweenAndFactorCanBeSet) {
  TweenPosition* t = Move(1);
  // With the factor still at 0 there is nothing to turn back from, so Toggle plays forward.
  t->Toggle();
  EXPECT_EQ(t->direction(), UITweener::Direction::Forward);
  rt.RunFrames(31);
  t->Toggle();
  EXPECT_EQ(t->direction(), UITweener::Direction::Reverse);
  // Values out of range are clamped, so 7 becomes 1.
  t->SetTweenFactor(7);
  EXPECT_EQ(t->tweenFactor(), 1.f);
  t->SetTweenFactor(0.25f);
  t->Sample(t->tweenFactor(), false);
  // 0.1 * 0.75 + 2.9 * 0.25 = 0.8.
  EXPECT_FLOAT_EQ(At(t).x, kFrom.x * 0.75f + kTo.x * 0.25f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
  TweenPosition* t = Move(0);
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  // No frame is run in this test: the jump, the switch-off and the listener call all happen before
  // PlayForward returns.
  t->PlayForward();
  EXPECT_EQ(At(t), kTo);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(finished, 1);
}

// ---- listeners ----------------------------------------------------------------------------------

TEST_F(TweenTest, FinishListenersRunOncePerFinishAndOneShotsOnlyOnce) {
  TweenPosition* t = Move(0.25f);
  std::vector<std::string> calls;
  t->onFinished.Add([&] { calls.push_back("always"); });
  t->onFinished.AddOneShot([&] { calls.push_back("once"); });
  GameObject* owner = rt.CreateGameObject("owner");
  // Tied to the owner object: once that is destroyed the listener is no longer called and is
  // dropped from the list.
  t->onFinished.Add(owner, [&] { calls.push_back("owned"); });
  t->PlayForward();
  rt.RunFrames(15);
  // Listeners run in the order they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"always", "once", "owned"}));
  rt.Destroy(owner);
  t->ResetToBeginning();
  t->PlayForward();
  rt.RunFrames(15);
  EXPECT_EQ(calls, (std::vector<std::string>{"always", "once", "owned", "always"}));
  // The one-shot went after its first call and the owned listener with its owner, which leaves
  // "always".
  EXPECT_EQ(t->onFinished.size(), 1u);
  t->onFinished.Set([&] { calls.push_back("only"); });
  t->PlayReverse();
  rt.RunFrames(15);
  EXPECT_EQ(calls.back(), "only");
  // Four calls before and one after: Set replaced "always" instead of joining it.
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(TweenTest, ListenerMayReplayTheTween) {
  // Chaining by callbacks: each end plays the tween back the other way, three times.
  TweenPosition* t = Move(0.25f);
  int ends = 0;
  t->onFinished.Add([&] {
    // Play takes true for forward, so passing "is it in reverse now" turns the tween round. Ends 1
    // and 2 replay it and end 3 leaves it stopped.
    if (++ends < 3) t->Play(t->direction() == UITweener::Direction::Reverse);
  });
  t->PlayForward();
  rt.RunFrames(15);
  EXPECT_EQ(ends, 1);
  // The finish must not switch off a tween that its own listener has just restarted.
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(At(t), kTo);
  // Each leg is a full 15 frames: the replay starts on the frame of the finish.
  rt.RunFrames(14);
  EXPECT_EQ(ends, 1);
  rt.Frame();
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(At(t), kFrom);
  rt.RunFrames(15);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(At(t), kTo);
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTest, DestroyingTheObjectMidTweenIsSafe) {
  TweenPosition* t = Move(1, UITweener::Style::PingPong);
  t->PlayForward();
  rt.RunFrames(10);
  // The tween goes with its object, so t must not be used after this; the check below searches for
  // the type instead.
  rt.Destroy(&t->gameObject());
  rt.RunFrames(10);
  EXPECT_EQ(rt.FindObjectOfType<TweenPosition>(), nullptr);
}

// ---- value types --------------------------------------------------------------------------------

TEST_F(TweenTest, AlphaAndColourDriveTheTintableComponent) {
  for (bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "widget alpha" : "colour alpha");
    GameObject* go = rt.CreateGameObject("sprite");
    auto* tint = go->AddComponent<FakeTint>(separate);
    tint->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fade = TweenAlpha::Begin(*go, 0.5f, 0.15f);
    EXPECT_FLOAT_EQ(fade->from, 1.f) << "begins from the current alpha";
    // A tween from Begin shows its start for one frame, so 16 frames make 15 of its 30 steps: 1 -
    // 0.85 * 15 / 30 = 0.575.
    rt.RunFrames(16);
    EXPECT_NEAR(tint->alpha(), 1 - 0.85f * 15 / 30, 1e-4);
    rt.RunFrames(15);
    EXPECT_EQ(tint->alpha(), 0.15f);
    // Matters most when alpha is part of the colour, since writing it then means writing the whole
    // colour back.
    EXPECT_FLOAT_EQ(tint->color.r, 0.2f) << "alpha leaves the colour alone";
    auto* colour = go->AddComponent<TweenColor>();
    colour->from = {1, 0, 0, 1};
    colour->to = {0.3f, 0.7f, 0.1f, 0.9f};
    colour->duration = 1;
    colour->PlayForward();
    rt.RunFrames(61);
    // The colour tween sets all four channels, alpha included, and ends exactly on its target.
    EXPECT_EQ(tint->color, (Color{0.3f, 0.7f, 0.1f, 0.9f}));
  }
}

TEST_F(TweenTest, AlphaWithoutTintableWarnsOnceAndDoesNothing) {
  GameObject* go = rt.CreateGameObject("bare");
  auto* fade = go->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->PlayForward();
  // Many frames without a target must still give a single warning, not one per frame.
  rt.RunFrames(90);
  int warnings = 0;
  for (auto& e : rt.options().logCapture->entries())
    if (e.text.find("nothing tintable") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  // With nothing to read, value() gives 1 even though the tween was heading for 0.
  EXPECT_EQ(fade->value(), 1.f);
  // A tintable added later is found.
  auto* tint = go->AddComponent<FakeTint>();
  // A search that found nothing is not final: playing again looks for the component once more.
  fade->ResetToBeginning();
  fade->PlayForward();
  rt.RunFrames(61);
  EXPECT_EQ(tint->color.a, 0.f);
}

TEST_F(TweenTest, RotationScaleAndWorldPositionTweens) {
  GameObject* go = rt.CreateGameObject("wing");
  auto* rot = go->AddComponent<TweenRotation>();
  rot->from = 10;
  rot->to = -30;
  rot->Sample(0.5f, false);
  // Angles are interpolated as plain numbers, so halfway from 10 to -30 is -10, passing through 0.
  EXPECT_FLOAT_EQ(go->transform().localRotation(), -10.f);
  auto* scale = go->AddComponent<TweenScale>();
  scale->from = {1, 1, 1};
  scale->to = {0.95f, 0.97f, 1};
  scale->Sample(1, true);
  EXPECT_EQ(go->transform().localScale(), (Vector3{0.95f, 0.97f, 1}));

  GameObject* parent = rt.CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* child = rt.CreateGameObject("child", &parent->transform());
  // The last argument chooses world space. The child sits at the parent's origin, so it starts at
  // world x 5.
  auto* move = TweenPosition::Begin(*child, 0.5f, {10, 2, 0}, true);
  EXPECT_EQ(move->from, (Vector3{5, 0, 0})) << "world space starts from the world position";
  // One frame at the start plus 30 steps for half a second.
  rt.RunFrames(31);
  EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
  // World x 10 under a parent at 5 is local x 5; the tween has to convert on every write.
  EXPECT_NEAR(child->transform().localPosition().x, 5, 1e-5);
}

TEST_F(TweenTest, BeginReusesTheTweenAndStartsItFresh) {
  GameObject* go = rt.CreateGameObject("button");
  go->transform().SetLocalPosition({1, 1, 0});
  auto* t = TweenPosition::Begin(*go, 0.5f, {3, 1, 0});
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  // The style and the listener are set so that the second Begin has something to clear.
  t->style = UITweener::Style::PingPong;
  rt.RunFrames(10);
  auto* again = TweenPosition::Begin(*go, 0.25f, {0, 0, 0});
  // One tween per type on an object: a second one would fight the first over the same position.
  EXPECT_EQ(again, t);
  EXPECT_EQ(t->style, UITweener::Style::Once);
  EXPECT_TRUE(t->onFinished.empty());
  EXPECT_EQ(t->tweenFactor(), 0.f);
  // The new run starts where the interrupted one had brought the object, not at its old start of
  // (1, 1, 0), so there is no jump.
  EXPECT_EQ(t->from, go->transform().localPosition());
  rt.RunFrames(16);
  EXPECT_EQ(go->transform().localPosition(), (Vector3{0, 0, 0}));
  // The listener of the interrupted run was dropped, so neither the break nor the new finish calls
  // it.
  EXPECT_EQ(finished, 0);
  // No duration: there at once.
  TweenScale::Begin(*go, 0, {2, 2, 2});
  EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(go->GetComponent<TweenScale>()->enabled());
}

TEST_F(TweenTest, GetTweensPicksAGroup) {
  GameObject* go = rt.CreateGameObject("panel");
  auto* a = go->AddComponent<TweenPosition>();
  auto* b = go->AddComponent<TweenScale>();
  auto* c = go->AddComponent<TweenAlpha>();
  a->tweenGroup = 1;
  c->tweenGroup = 1;
  b->tweenGroup = 2;
  // A group may mix tween types, and its members come back in the order the components were added.
  EXPECT_EQ(UITweener::GetTweens(*go, 1), (std::vector<UITweener*>{a, c}));
  EXPECT_EQ(UITweener::GetTweens(*go, 2), (std::vector<UITweener*>{b}));
  EXPECT_TRUE(UITweener::GetTweens(*go, 3).empty());
}

// ---- curves -------------------------------------------------------------------------------------

TEST(AnimationCurveTest, ExactAtKeysClampedOutsideAndShapedBetween) {
  const AnimationCurve empty;
  // A curve without keys returns its input, so it leaves the timing as it is.
  EXPECT_EQ(empty.Evaluate(0.3f), 0.3f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_EQ(ease.Evaluate(0), 0.f);
  EXPECT_EQ(ease.Evaluate(1), 1.f);
  EXPECT_EQ(ease.Evaluate(-5), 0.f);
  EXPECT_EQ(ease.Evaluate(5), 1.f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³

  const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  // The arguments are start time, start value, end time, end value: from 2 to 6 over 2 units is a
  // slope of 2, so 2 + 0.5 * 2 = 3.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.f);

  // A shake: out and back, exactly home at the end.
  AnimationCurve shake({{0, 0}, {0.3f, 1}, {0.7f, -0.4f}, {1, 0}});
  // Smoothing changes the slopes at the keys but not their values, which the exact checks below
  // rely on.
  shake.SmoothTangents();
  EXPECT_EQ(shake.Evaluate(0.3f), 1.f);
  EXPECT_EQ(shake.Evaluate(0.7f), -0.4f);
  EXPECT_EQ(shake.Evaluate(1), 0.f);
  float prev = shake.Evaluate(0);
  // Covers the rise to the first peak: a climb of 1 in 30 steps averages 0.033 a step, so a limit
  // of 0.1 allows for easing but not for a jump.
  for (int i = 1; i <= 30; ++i) {  // smooth: no step between neighbouring samples
    const float v = shake.Evaluate(i / 100.f);
    EXPECT_LT(std::fabs(v - prev), 0.1f);
    prev = v;
  }
  // Keys may come in any order; a key at an existing time replaces it.
  AnimationCurve c;
  c.AddKey(1, 1);
  c.AddKey(0, 0);
  c.AddKey(1, 3);
  // Three keys were added at two distinct times, so two remain.
  ASSERT_EQ(c.keys().size(), 2u);
  EXPECT_EQ(c.Evaluate(1), 3.f);
}

TEST_F(TweenTest, CurveMayOvershootAndStillEndsOnItsLastKey) {
  TweenPosition* t = Move(1);
  t->from = {0, 0, 0};
  t->to = {10, 0, 0};
  t->animationCurve = AnimationCurve({{0, 0}, {0.6f, 1.2f}, {1, 1}}, AnimationCurve::Interpolation::Linear);
  t->PlayForward();
  rt.RunFrames(36);
  // 36 frames are 0.6 of the run, where the curve is at 1.2, so x is 12: the curve's result is not
  // clamped to the range between from and to.
  EXPECT_NEAR(At(t).x, 12, 1e-3);
  rt.RunFrames(24);
  EXPECT_EQ(At(t).x, 10.f);
}

}  // namespace
}  // namespace engine
